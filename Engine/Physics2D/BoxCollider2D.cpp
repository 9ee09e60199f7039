/*
 * Answers where a collider lies and what it touches, and keeps the physics world informed.
 * Enabling registers the collider and disabling removes it; the setters in between only report a
 * change, and the world reads the bounds again when it next needs them. Both tests work from the
 * current transform: boxes through their world bounds, diamonds through the rhombus itself.
 */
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
    // All four corners are needed because a rotation can make any of them the outermost: a 1 by 1
    // box turned by 45 degrees gets bounds about 1.41 wide and high.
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
    // Written as negated comparisons so that NaN is refused along with zero and negative sizes,
    // before the divisions below.
    if (!(hx > 0) || !(hy > 0)) return false;
    // In local space the rhombus is the set where the two distances, as shares of the half sizes,
    // add up to at most 1. For size 2 by 1 without offset, (0.5, 0.25) gives 0.5 + 0.5 and is on
    // the edge; (0.6, 0.25) gives 1.1 and is outside.
    Vector3 local = GetTransform()->InverseTransformPoint({world.x, world.y, 0});
    // Inclusive, like the box test, so a point on the shared edge of two cells is in both.
    return std::abs(local.x - m_Offset.x) / hx + std::abs(local.y - m_Offset.y) / hy <= 1.f;
}

namespace {

// A shape in world space: its four corners in order round the outline. Both kinds stay
// parallelograms under the transform, so two edge normals are all its separating axes.
struct Outline {
    Vector2 p[4];
};

Outline BoundsOutline(const Rect& r) {
    return {{{r.x, r.y}, {r.XMax(), r.y}, {r.XMax(), r.YMax()}, {r.x, r.YMax()}}};
}

// True when the projections of both outlines on the normal of edge (a, b) leave a gap, or only touch.
bool Separates(Vector2 a, Vector2 b, const Outline& s, const Outline& t) {
    // The edge turned by 90 degrees. It is not normalised, since both outlines are projected on
    // the same vector and only compared with each other.
    const Vector2 n{a.y - b.y, b.x - a.x};
    float sMin = 1e30f, sMax = -1e30f, tMin = 1e30f, tMax = -1e30f;
    for (int i = 0; i < 4; ++i) {
        const float ps = s.p[i].x * n.x + s.p[i].y * n.y, pt = t.p[i].x * n.x + t.p[i].y * n.y;
        sMin = std::min(sMin, ps);
        sMax = std::max(sMax, ps);
        tMin = std::min(tMin, pt);
        tMax = std::max(tMax, pt);
    }
    // Strict comparisons make touching count as apart: for the ranges 0 to 1 and 1 to 2, 1 > 1 is
    // false, so the axis separates.
    return !(sMax > tMin && tMax > sMin);
}

} // namespace

bool BoxCollider2D::Overlaps(const BoxCollider2D& other) const {
    const Rect mine = WorldBounds(), theirs = other.WorldBounds();
    // Shapes whose bounds are apart cannot meet, which settles most distant pairs cheaply; for two
    // boxes the bounds are the whole answer.
    if (!mine.Overlaps(theirs)) return false;
    if (Shape == ShapeKind::Box && other.Shape == ShapeKind::Box) return true;
    auto outline = [](const BoxCollider2D& c, const Rect& bounds, Outline& out) {
        if (c.Shape == ShapeKind::Box) {
            out = BoundsOutline(bounds);
            return true;
        }
        const float hx = c.m_Size.x * 0.5f, hy = c.m_Size.y * 0.5f;
        if (!(hx > 0) || !(hy > 0)) return false; // a flat rhombus has no area to share
        const Affine m = c.GetTransform()->LocalToWorld();
        const Vector2 o = c.m_Offset;
        const Vector3 corners[4] = {{o.x, o.y - hy, 0}, {o.x + hx, o.y, 0}, {o.x, o.y + hy, 0}, {o.x - hx, o.y, 0}};
        for (int i = 0; i < 4; ++i) {
            const Vector3 w = m.Apply(corners[i]);
            out.p[i] = {w.x, w.y};
        }
        return true;
    };
    Outline a, b;
    if (!outline(*this, mine, a) || !outline(other, theirs, b)) return false;
    // Two neighbouring edges of each outline give up to four axes. One separating axis proves the
    // shapes apart; if none does, convex shapes share an area.
    for (const Outline* s : {&a, &b})
        if (Separates(s->p[0], s->p[1], a, b) || Separates(s->p[1], s->p[2], a, b)) return false;
    return true;
}

void BoxCollider2D::SetSize(Vector2 size) {
    m_Size = size;
    // The world only marks the collider as moved here; a collider that is not registered is
    // ignored and has its size read when it is enabled.
    if (Loop::Exists())
        if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->ShapeChanged(this);
}

void BoxCollider2D::SetOffset(Vector2 offset) {
    m_Offset = offset;
    if (Loop::Exists())
        if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->ShapeChanged(this);
}

void BoxCollider2D::SetIsTrigger(bool trigger) {
    // An unchanged value must not reach the world: it counts each report as a change, and during a
    // contact step that makes it gather the remaining pairs again.
    if (m_IsTrigger == trigger) return;
    m_IsTrigger = trigger;
    if (Loop::Exists())
        if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->TriggerChanged(this);
}

void BoxCollider2D::OnEnable() {
    // Each enabling draws a new, higher sequence number, so a collider that is switched off and on
    // moves behind the others.
    m_Sequence = GetService<Physics2DWorld>().Add(this);
}

void BoxCollider2D::OnDisable() {
    // Removal also ends the collider's open contacts at once, so exit handlers can run inside this
    // call.
    if (auto* w = Loop::Get().FindService<Physics2DWorld>()) w->Remove(this);
}

} // namespace Engine
