/*
 * Moves the content by changing its anchored position, from finger drags and from its own motion
 * between them. A press stops any glide, OnDrag starts following after the threshold, and
 * OnEndDrag hands over to LateUpdate with the velocity measured so far. LateUpdate also springs
 * back or clamps and raises OnValueChanged. Limits come from Bounds, which measures content and
 * view in the view's local space, and Offset, which turns them into a correction.
 */
#include "Engine/UI/ScrollRect.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* v = Viewport.Get()) return v;
    return GetObject()->GetTransformAs<RectTransform>();
}

bool ScrollRect::Bounds(Rect& content, Rect& view) const {
    RectTransform* v = ViewRect();
    RectTransform* c = Content.Get();
    if (!v || !c) return false;
    view = v->GetRect();
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (auto& w : corners) {
        // Going through world space takes in any scale or rotation of the content; the result is
        // the upright box around its four corners.
        Vector3 p = v->InverseTransformPoint(w);
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    content = Rect(x0, y0, x1 - x0, y1 - y0);
    // Content smaller than the view is treated as view-sized around its pivot: it rests where its
    // pivot puts it (a top-pivoted list stays at the top).
    Vector2 pivot = c->Pivot();
    if (content.width < view.width) {
        float extra = view.width - content.width;
        content.x -= extra * pivot.x;
        content.width = view.width;
    }
    if (content.height < view.height) {
        float extra = view.height - content.height;
        // With a view 400 high and content 100 high, pivot 1 lowers the bottom by 300 and keeps
        // the top where it was.
        content.y -= extra * pivot.y;
        content.height = view.height;
    }
    return true;
}

Vector2 ScrollRect::Offset(Vector2 delta) const {
    Rect c, v;
    if (!Bounds(c, v) || Movement == MovementType::Unrestricted) return {};
    // The delta is a trial move: the correction is for the content as if already moved, and
    // nothing is changed here.
    c.x += delta.x;
    c.y += delta.y;
    Vector2 o;
    if (Horizontal) {
        // Bounds made the content at least as large as the view, so at most one of the two edges
        // can be inside it. Content starting 30 right of the view's left edge gives -30.
        if (c.x > v.x)
            o.x = v.x - c.x;
        else if (c.XMax() < v.XMax())
            o.x = v.XMax() - c.XMax();
    }
    if (Vertical) {
        if (c.y > v.y)
            o.y = v.y - c.y;
        else if (c.YMax() < v.YMax())
            o.y = v.YMax() - c.YMax();
    }
    return o;
}

float ScrollRect::RubberBand(float overshoot, float viewSize) {
    // Resistance grows with the overshoot: never more than a third of the view past the edge.
    if (viewSize <= 0) return 0;
    float limit = viewSize / 3.f;
    float a = std::fabs(overshoot);
    // In a view of 300 the limit is 100, and an overshoot of 100 is shown as about 63. The sign is
    // kept.
    return std::copysign(limit * (1.f - std::exp(-a / limit)), overshoot);
}

bool ScrollRect::LocalPointer(const PointerEventData& e, Vector2& local) const {
    RectTransform* v = ViewRect();
    return v && v->ScreenPointToLocal(e.Position, local);
}

Vector2 ScrollRect::ContentPosition() const {
    RectTransform* c = Content.Get();
    return c ? c->AnchoredPosition() : Vector2{};
}

void ScrollRect::SetContentPosition(Vector2 p) {
    RectTransform* c = Content.Get();
    if (!c) return;
    // A locked axis keeps its present value, so callers can pass both components without checking.
    if (!Horizontal) p.x = c->AnchoredPosition().x;
    if (!Vertical) p.y = c->AnchoredPosition().y;
    if (p == c->AnchoredPosition()) return;
    c->SetAnchoredPosition(p);
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect c, v;
    if (!Bounds(c, v)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        float hidden = cSize - vSize;
        // A view starting at 0 and 100 long, over content starting at -75 and 400 long, hides 300
        // and gives 0.25. Content that fits gives 0.
        return hidden <= 0 ? 0.f : (vMin - cMin) / hidden;
    };
    return {axis(c.x, c.width, v.x, v.width), axis(c.y, c.height, v.y, v.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    Rect c, v;
    RectTransform* ct = Content.Get();
    if (!Bounds(c, v) || !ct) return;
    Vector2 delta;
    // The inverse of NormalizedPosition: 0.25 with 300 hidden puts the content's edge 75 before
    // the view's, and the delta is the way there from its present place. An axis with nothing
    // hidden is left alone.
    if (c.width > v.width) delta.x = (v.x - p.x * (c.width - v.width)) - c.x;
    if (c.height > v.height) delta.y = (v.y - p.y * (c.height - v.height)) - c.y;
    SetContentPosition(ct->AnchoredPosition() + delta);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    (void)e;
    // Touching the view catches gliding content.
    m_Velocity = {};
    m_Pressed = true;
    m_Dragging = false;
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    (void)e;
    m_Pressed = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!m_Pressed || !IsActiveAndEnabled() || !Content) return;
    Vector2 local;
    if (!LocalPointer(e, local)) return;
    if (!m_Dragging) {
        if (Vector2::Distance(e.PressPosition, e.Position) < DragThreshold) return;
        // The content follows from here on, without jumping by the threshold.
        m_Dragging = true;
        m_PointerStart = local;
        // The start is taken after the threshold, when the content may have moved since the press.
        m_ContentStart = ContentPosition();
        return;
    }
    // Computed from the start of the drag and not from the last frame, so the resistance below is
    // not applied on top of itself.
    Vector2 pos = m_ContentStart + (local - m_PointerStart);
    if (Movement == MovementType::Elastic) {
        Vector2 o = Offset(pos - ContentPosition());
        Rect c, v;
        Bounds(c, v);
        // Adding o puts the content at the edge, and subtracting the damped o lets it past again.
        // For a view of 300 dragged 100 too far, o is -100 and the content ends about 63 past the
        // edge.
        if (o.x != 0) pos.x = pos.x + o.x - RubberBand(o.x, v.width);
        if (o.y != 0) pos.y = pos.y + o.y - RubberBand(o.y, v.height);
    } else if (Movement == MovementType::Clamped) {
        pos = pos + Offset(pos - ContentPosition());
    }
    SetContentPosition(pos);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
    (void)e;
    // The velocity is kept, since the glide starts from it.
    m_Pressed = false;
    m_Dragging = false;
}

void ScrollRect::LateUpdate() {
    if (!Content) return;
    // Unscaled time keeps scrolling independent of the game's time scale.
    float dt = Loop::Get().UnscaledDeltaTime();
    Vector2 pos = ContentPosition();
    if (!m_Dragging && dt > 0) {
        Vector2 offset = Offset({});
        Vector2 next = pos;
        for (int axis = 0; axis < 2; ++axis) {
            float& v = axis == 0 ? m_Velocity.x : m_Velocity.y;
            float& p = axis == 0 ? next.x : next.y;
            float o = axis == 0 ? offset.x : offset.y;
            bool on = axis == 0 ? Horizontal : Vertical;
            if (!on) {
                v = 0;
                continue;
            }
            if (Movement == MovementType::Elastic && o != 0) {
                // Spring back: most of the way in about Elasticity seconds.
                float k = 1.f - std::exp(-dt * 3.f / std::max(Elasticity, 0.001f));
                // The exponential approach would never quite arrive, so the last half unit is
                // covered in one step.
                p += std::fabs(o) < 0.5f ? o : o * k;
                v = 0;
            } else if (Inertia) {
                // A power of dt makes the slowdown independent of frame rate: at 0.135, one second
                // leaves 13.5 percent however many frames it took.
                v *= std::pow(std::clamp(DecelerationRate, 0.f, 1.f), dt);
                // Decay alone never reaches zero, so slow motion is cut off.
                if (std::fabs(v) < 1.f) v = 0;
                p += v * dt;
            } else {
                v = 0;
            }
        }
        if (Movement == MovementType::Clamped) next = next + Offset(next - pos);
        SetContentPosition(next);
    }
    if (m_Dragging && dt > 0 && m_HasPrev) {
        Vector2 now = ContentPosition();
        Vector2 v = (now - m_PrevPosition) / dt;
        // Blending evens out jerky frames: at 0.02 seconds a new sample weighs 0.2, and from 0.1
        // seconds on it replaces the old velocity.
        m_Velocity = Vector2::Lerp(m_Velocity, v, std::min(1.f, dt * 10.f));
    }
    Vector2 now = ContentPosition();
    // Comparing with the last frame catches moves by drag, glide or script alike, with at most one
    // event per frame. The first frame has nothing to compare with and raises none.
    if (m_HasPrev && now != m_PrevPosition) OnValueChanged.Raise(NormalizedPosition());
    // Holds the position read before the event, so a move made by a listener is reported in the
    // next frame.
    m_PrevPosition = now;
    m_HasPrev = true;
}

void ScrollRect::OnDisable() {
    // A drag cut off here does not resume on enabling; OnDrag ignores the finger until m_Pressed
    // is set again.
    m_Pressed = false;
    m_Dragging = false;
    m_Velocity = {};
}

} // namespace Engine
