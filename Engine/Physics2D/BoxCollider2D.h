#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector2.h"

#include <cstddef>
#include <cstdint>

namespace Engine {

// An axis-aligned box in the object's local space (its world bounds follow the transform). It takes
// pointer events through the camera's Physics2DRaycaster; a trigger collider gets contact begin and
// end against other colliders in the fixed step. No rigid-body dynamics.
//
// A Diamond collider is the rhombus inscribed in its box (the corners at the middles of the box's
// edges), as board cells are drawn: the point test, picking and contacts use the rhombus, so
// neighbouring cells whose boxes overlap still own each point once and a small trigger touches only
// the cells drawn under it. A Box collider is its world bounds in every test.
class BoxCollider2D : public Behaviour {
public:
    enum class ShapeKind { Box, Diamond };

    // Size and offset of the box in local units. Set through these, so that the physics re-reads only
    // the colliders that changed.
    Vector2 Size() const { return m_Size; }
    void SetSize(Vector2 size);
    Vector2 Offset() const { return m_Offset; }
    void SetOffset(Vector2 offset);
    bool IsTrigger() const { return m_IsTrigger; }
    void SetIsTrigger(bool trigger);
    // False: pointer picking passes through this collider.
    bool RaycastTarget = true;
    ShapeKind Shape = ShapeKind::Box;

    // Axis-aligned bounds of the transformed box.
    Rect WorldBounds() const;
    // The box's bounds, or for a diamond the rhombus in the collider's own space.
    bool OverlapPoint(Vector2 world) const;
    // The two shapes share an area (shapes that only touch along an edge do not), by separating axes.
    bool Overlaps(const BoxCollider2D& other) const;
    int64_t Sequence() const { return m_Sequence; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics2DWorld;
    Vector2 m_Size = {1, 1};
    Vector2 m_Offset;
    bool m_IsTrigger = false;
    int64_t m_Sequence = 0;
    size_t m_Slot = 0; // the world's entry for this collider while registered
};

} // namespace Engine
