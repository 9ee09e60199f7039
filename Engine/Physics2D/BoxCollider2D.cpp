#include "Engine/Physics2D/BoxCollider2D.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/Physics2DWorld.h"

#include <algorithm>

namespace Engine {

Rect BoxCollider2D::WorldBounds() const {
    Affine m = GetTransform()->LocalToWorld();
    float hx = Size.x * 0.5f, hy = Size.y * 0.5f;
    Vector3 corners[4] = {{Offset.x - hx, Offset.y - hy, 0}, {Offset.x + hx, Offset.y - hy, 0},
                          {Offset.x + hx, Offset.y + hy, 0}, {Offset.x - hx, Offset.y + hy, 0}};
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

void BoxCollider2D::OnEnable() {
    m_Sequence = GetService<Physics2DWorld>().Add(this);
}

void BoxCollider2D::OnDisable() {
    if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->Remove(this);
}

} // namespace Engine
