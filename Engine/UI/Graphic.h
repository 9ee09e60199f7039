#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/IColored.h"
#include "Engine/Render/Material.h"

#include <functional>

namespace Engine {

class Canvas;
class RectTransform;
class RenderQueue;

// Something a canvas draws (images, texts). It is drawn in Color times a tint that cross-fades
// (button transitions fade the tint, so a label keeps its own colour under a white tint), times the
// alpha of the canvas groups above it.
class Graphic : public Behaviour, public IColored {
public:
    Color GetColor() const override { return m_Color; }
    void SetColor(const Color& color) override;

    Material GetMaterial() const { return m_Material; }
    void SetMaterial(Material material) { m_Material = material; }

    // Takes pointer hits (the topmost graphic that does wins).
    bool RaycastTarget = true;

    RectTransform* GetRectTransform() const;
    // The nearest enabled canvas above (or on) the object.
    Canvas* GetCanvas() const;

    // The tint fades to the colour over `duration` seconds (unscaled when ignoreTimeScale); without
    // useAlpha the tint keeps its alpha. A duration of 0 sets it at once.
    void CrossFadeColor(Color target, float duration, bool ignoreTimeScale, bool useAlpha);
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    Color TintColor() const { return m_Tint; }
    void SetTintColor(Color tint);
    bool IsFading() const { return m_Fading; }

    // Called whenever what the graphic draws has changed (text, size, colour).
    EventToken RegisterDirtyVerticesCallback(const Object* owner, std::function<void()> callback);
    void UnregisterDirtyVerticesCallback(EventToken token);
    void SetVerticesDirty();

    // True when the local point lies on the graphic.
    virtual bool HitTest(Vector2 local) const;
    // Hands the graphic's quads to the queue; alpha is that of the canvas groups above.
    virtual void Draw(RenderQueue& queue, float alpha) = 0;

    // Advances a running cross-fade (the UI system calls it each frame); false once it has ended.
    bool StepFade(float deltaTime, float unscaledDeltaTime);

protected:
    Graphic() = default;
    void OnEnable() override;
    void OnDisable() override;
    // Colour to draw with: colour times tint, alpha times the groups' alpha.
    Color DrawColor(float alpha) const;

private:
    Color m_Color = Color::White();
    Color m_Tint = Color::White();
    Material m_Material = Material::Default;
    Event<> m_DirtyVertices;
    bool m_Fading = false;
    bool m_FadeUnscaled = true;
    Color m_FadeFrom, m_FadeTo;
    float m_FadeDuration = 0, m_FadeElapsed = 0;
};

} // namespace Engine
