/*
 * Places objects in a tree and caches each one's world matrix. Setters store a local value, flag
 * this matrix and those below it, then call OnLocalChanged; LocalToWorld rebuilds flagged matrices
 * only when read. World setters convert into the parent's space and pass through the local
 * setters, while hierarchy calls go on to SceneObject.
 */
#include "Engine/Core/Transform.h"

#include "Engine/Core/SceneObject.h"

#include <cmath>
#include <numbers>

namespace Engine {

// The product applies o first and then this, so a parent stands on the left. If this scales by 2
// with tx = 10 and o only shifts by tx = 3, the result has tx = 2 * 3 + 10 = 16.
Affine Affine::operator*(const Affine& o) const {
    Affine r;
    r.a = a * o.a + b * o.c;
    r.b = a * o.b + b * o.d;
    r.c = c * o.a + d * o.c;
    r.d = c * o.b + d * o.d;
    r.tx = a * o.tx + b * o.ty + tx;
    r.ty = c * o.tx + d * o.ty + ty;
    r.sz = sz * o.sz;
    r.tz = sz * o.tz + tz;
    return r;
}

// The translation is run through the already inverted 2x2 part, so r.a to r.d must be set before
// it. With a = d = 2, b = c = 0 and tx = 10, this gives a = 0.5 and tx = -5.
Affine Affine::Inverse() const {
    Affine r;
    float det = a * d - b * c;
    if (det == 0) det = 1e-20f; // a collapsed scale maps everything to its origin
    r.a = d / det;
    r.b = -b / det;
    r.c = -c / det;
    r.d = a / det;
    r.tx = -(r.a * tx + r.b * ty);
    r.ty = -(r.c * tx + r.d * ty);
    float z = sz == 0 ? 1e-20f : sz;
    r.sz = 1 / z;
    r.tz = -tz / z;
    return r;
}

void Transform::SetLocalPosition(Vector3 p) {
    m_LocalPosition = p;
    MarkWorldDirty();
    OnLocalChanged();
}

void Transform::SetLocalScale(Vector3 s) {
    m_LocalScale = s;
    MarkWorldDirty();
    OnLocalChanged();
}

void Transform::SetLocalRotationZ(float degrees) {
    m_LocalRotationZ = degrees;
    MarkWorldDirty();
    OnLocalChanged();
}

// Scales, then rotates, then translates. At 90 degrees with scale (2, 3), the point (1, 0) lands
// at about (0, 2) before the position is added.
Affine Transform::LocalMatrix() const {
    float rad = m_LocalRotationZ * std::numbers::pi_v<float> / 180.f;
    float cs = std::cos(rad), sn = std::sin(rad);
    Affine m;
    m.a = cs * m_LocalScale.x;
    m.b = -sn * m_LocalScale.y;
    m.c = sn * m_LocalScale.x;
    m.d = cs * m_LocalScale.y;
    m.tx = m_LocalPosition.x;
    m.ty = m_LocalPosition.y;
    m.sz = m_LocalScale.z;
    m.tz = m_LocalPosition.z;
    return m;
}

void Transform::MarkWorldDirty() {
    if (m_WorldDirty) return;
    m_WorldDirty = true;
    for (size_t k = 0; k < 2; ++k)
        if (m_WorldWatchers[k] > 0 && s_WorldChanged[k]) s_WorldChanged[k](this);
    SceneObject* o = GetObject();
    for (int i = 0, n = o->ChildCount(); i < n; ++i)
        if (Transform* t = o->Child(i)->GetTransform()) t->MarkWorldDirty();
}

Affine Transform::LocalToWorld() const {
    if (m_WorldDirty) {
        SceneObject* p = GetObject()->Parent();
        // The recursion refreshes stale ancestors first, so a clean matrix never sits under a
        // stale one; MarkWorldDirty's early exit relies on that.
        m_World = p ? p->GetTransform()->LocalToWorld() * LocalMatrix() : LocalMatrix();
        m_WorldDirty = false;
    }
    return m_World;
}

Vector3 Transform::Position() const {
    SceneObject* p = GetObject()->Parent();
    if (!p) return m_LocalPosition;
    // Needs only the parent's matrix, so this transform's own flag stays as it was and its next
    // change notice is not armed.
    return p->GetTransform()->LocalToWorld().Apply(m_LocalPosition);
}

void Transform::SetPosition(Vector3 world) {
    SceneObject* p = GetObject()->Parent();
    // Under a parent at x = 10 with scale 2, world x = 14 is stored as local x = 2.
    SetLocalPosition(p ? p->GetTransform()->WorldToLocal().Apply(world) : world);
}

// Adds the angles up the chain without wrapping: 200 under a parent at 200 reads 400.
float Transform::RotationZ() const {
    float r = m_LocalRotationZ;
    for (SceneObject* p = GetObject()->Parent(); p; p = p->Parent())
        r += p->GetTransform()->m_LocalRotationZ;
    return r;
}

void Transform::SetRotationZ(float degrees) {
    SceneObject* p = GetObject()->Parent();
    SetLocalRotationZ(p ? degrees - p->GetTransform()->RotationZ() : degrees);
}

Vector3 Transform::LossyScale() const {
    Vector3 s = m_LocalScale;
    for (SceneObject* p = GetObject()->Parent(); p; p = p->Parent())
        s = Vector3::Scale(s, p->GetTransform()->m_LocalScale);
    return s;
}

Transform* Transform::Parent() const {
    SceneObject* p = GetObject()->Parent();
    return p ? p->GetTransform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetObject()->SetParent(parent ? parent->GetObject() : nullptr, worldPositionStays);
}

int Transform::ChildCount() const {
    return GetObject()->ChildCount();
}

Transform* Transform::GetChild(int index) const {
    SceneObject* c = GetObject()->Child(index);
    return c ? c->GetTransform() : nullptr;
}

int Transform::GetSiblingIndex() const {
    return GetObject()->GetSiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    GetObject()->SetSiblingIndex(index);
}

void Transform::SetAsLastSibling() {
    GetObject()->SetAsLastSibling();
}

void Transform::SetAsFirstSibling() {
    GetObject()->SetAsFirstSibling();
}

} // namespace Engine
