#include "Engine/Physics2D/BoxCollider2D.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Physics2DWorld.h"

#include <algorithm>
#include <cmath>

namespace Engine {

Rect BoxCollider2D::WorldBounds() const {
    Affine m = GetTransform()->LocalToWorld();
    float hx = m_Size.x * 0.5f, hy = m_Size.y * 0.5f;
    Vector3 corners[4] = {{m_Offset.x - hx, m_Offset.y - hy, 0}, {m_Offset.x + hx, m_Offset.y - hy, 0},
                          {m_Offset.x + hx, m_Offset.y + hy, 0}, {m_Offset.x - hx, m_Offset.y + hy, 0}};
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (auto& c : corners) {
        Vector3 w = m.Apply(c);
        minX = std::min(minX, w.x);
        minY = std::min(minY, w.y);
        maxX = std::max(maxX, w.x);
        maxY = std::max(maxY, w.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

bool BoxCollider2D::OverlapPoint(Vector2 world) const {
    if (Shape == ShapeKind::Box) return WorldBounds().Contains(world);
    const float hx = m_Size.x * 0.5f, hy = m_Size.y * 0.5f;
    if (!(hx > 0) || !(hy > 0)) return false;
    Vector3 local = GetTransform()->InverseTransformPoint({world.x, world.y, 0});
    // Inclusive, like the box test, so a point on the shared edge of two cells is in both.
    return std::abs(local.x - m_Offset.x) / hx + std::abs(local.y - m_Offset.y) / hy <= 1.f;
}

void BoxCollider2D::SetSize(Vector2 size) {
    m_Size = size;
    if (Loop::Exists())
        if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->ShapeChanged(this);
}

void BoxCollider2D::SetOffset(Vector2 offset) {
    m_Offset = offset;
    if (Loop::Exists())
        if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->ShapeChanged(this);
}

void BoxCollider2D::SetIsTrigger(bool trigger) {
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    if (Loop::Exists())
        if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->TriggerChanged(this);
}

void BoxCollider2D::OnEnable() {
    m_Sequence = GetService<Physics2DWorld>().Add(this);
}

void BoxCollider2D::OnDisable() {
    if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->Remove(this);
}

} // namespace Engine
