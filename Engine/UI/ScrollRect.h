#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerHandlers.h"

namespace Engine {

class RectTransform;

// A viewport that scrolls its content with the finger. The content follows only once the finger has
// moved DragThreshold pixels from where it went down, so a tap on a button inside is a click and not
// a scroll; once dragging, the button loses its click. After release the content glides on with its
// velocity (Inertia) and is kept in, or springs back into, the viewport.
class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> Content;
    // The visible area; the scroll view's own rectangle when left empty.
    Ref<RectTransform> Viewport;
    bool Horizontal = true;
    bool Vertical = true;
    MovementType Movement = MovementType::Elastic;
    // Seconds the spring back takes (roughly) in elastic movement.
    float Elasticity = 0.1f;
    bool Inertia = true;
    // The share of velocity left after one second.
    float DecelerationRate = 0.135f;
    float DragThreshold = Input::DragThreshold;
    // Raised with the normalised position when the content moved.
    Event<Vector2> OnValueChanged;

    Vector2 Velocity() const { return m_Velocity; }
    void SetVelocity(Vector2 v) { m_Velocity = v; }
    void StopMovement() { m_Velocity = {}; }
    bool IsDragging() const { return m_Dragging; }
    // Content's anchored position.
    Vector2 ContentPosition() const;
    void SetContentPosition(Vector2 p);
    // 0..1 along each axis: (0, 0) shows the bottom-left of the content, (1, 1) its top-right.
    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 p);

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    RectTransform* ViewRect() const;
    // Content and view bounds in the view's local space.
    bool Bounds(Rect& content, Rect& view) const;
    // How far the content must move to sit inside the view (0 when it does).
    Vector2 Offset(Vector2 delta) const;
    static float RubberBand(float overshoot, float viewSize);
    bool LocalPointer(const PointerEventData& e, Vector2& local) const;

    Vector2 m_Velocity;
    bool m_Pressed = false;  // the finger that may scroll is down
    bool m_Dragging = false; // past the threshold: the content follows
    Vector2 m_PointerStart;  // view-local
    Vector2 m_ContentStart;
    Vector2 m_PrevPosition;
    bool m_HasPrev = false;
};

} // namespace Engine
