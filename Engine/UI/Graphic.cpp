/*
 * Keeps a graphic's colour, its fading tint and its geometry listeners. CrossFadeColor records
 * both ends of a fade and hands the graphic to UISystem; StepFade then moves the tint until it
 * returns false. Setting the tint directly or disabling the graphic ends the fade early.
 */
#include "Engine/UI/Graphic.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/UISystem.h"

namespace Engine {

void Graphic::SetColor(const Color& color) {
    if (color == m_Color) return;
    m_Color = color;
    SetVerticesDirty();
}

RectTransform* Graphic::GetRectTransform() const {
    return GetObject() ? GetObject()->GetTransformAs<RectTransform>() : nullptr;
}

// Disabled canvases are passed over, so the result may lie further up, or be null.
Canvas* Graphic::GetCanvas() const {
    for (SceneObject* o = GetObject(); o; o = o->Parent())
        for (auto& c : o->Components())
            if (auto* cv = dynamic_cast<Canvas*>(c.get()); cv && cv->IsEnabled()) return cv;
    return nullptr;
}

void Graphic::CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha) {
    if (!useAlpha) target.a = m_Tint.a;
    if (duration <= 0 || !IsActiveAndEnabled()) {
        SetTintColor(target);
        return;
    }
    // A new fade starts from the tint as it is now, so interrupting a running one causes no jump.
    m_FadeFrom = m_Tint;
    m_FadeTo = target;
    m_FadeDuration = duration;
    m_FadeElapsed = 0;
    m_FadeUnscaled = ignoreTimeScale;
    // A fade still running is already being stepped, so it just takes the new target without a
    // second start.
    if (!m_Fading) GetService<UISystem>().StartFade(this);
    m_Fading = true;
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = m_Tint;
    target.a = alpha;
    CrossFadeColor(target, duration, ignoreTimeScale, true);
}

void Graphic::SetTintColor(Color tint) {
    // Stops the fade first, or the next StepFade would overwrite this tint.
    m_Fading = false;
    m_Tint = tint;
}

bool Graphic::StepFade(float deltaTime, float unscaledDeltaTime) {
    if (!m_Fading) return false;
    m_FadeElapsed += m_FadeUnscaled ? unscaledDeltaTime : deltaTime;
    // Capped at 1 so a long frame lands exactly on the target: 0.05 of 0.2 seconds gives 0.25, and
    // 0.3 gives 1.
    float t = m_FadeElapsed >= m_FadeDuration ? 1.f : m_FadeElapsed / m_FadeDuration;
    m_Tint = Color::Lerp(m_FadeFrom, m_FadeTo, t);
    if (t >= 1.f) m_Fading = false;
    return m_Fading;
}

EventToken Graphic::RegisterDirtyVerticesCallback(const Object* owner, std::function<void()> callback) {
    return m_DirtyVertices.Add(owner, std::move(callback));
}

void Graphic::UnregisterDirtyVerticesCallback(EventToken token) {
    m_DirtyVertices.Remove(token);
}

void Graphic::SetVerticesDirty() {
    // The listeners are game code, reached from the layout pass as well: a throw must not end that pass.
    if (m_DirtyVertices) Guard("geometry change listener", [this] { m_DirtyVertices.Raise(); });
}

bool Graphic::HitTest(Vector2 local) const {
    RectTransform* rt = GetRectTransform();
    return rt && rt->GetRect().Contains(local);
}

Color Graphic::DrawColor(float alpha) const {
    // Alphas multiply too: colour 0.8, tint 0.5 and groups 0.5 draw at 0.2.
    Color c = m_Color * m_Tint;
    c.a *= alpha;
    return c;
}

void Graphic::OnEnable() {
    SetVerticesDirty();
}

void Graphic::OnDisable() {
    // A fade does not outlive the graphic's time on screen: it ends where it was going.
    if (m_Fading) {
        m_Tint = m_FadeTo;
        m_Fading = false;
    }
}

} // namespace Engine
