/*
 * Derives size and local position from anchors, pivot, size delta and anchored position. Sizes are
 * computed on demand through the chain of parents and never cached, while the local position is
 * stored in the Transform and must be pushed. ApplyPosition writes it from the anchored position,
 * OnLocalChanged does the reverse, and m_Applying stops the first from triggering the second. A
 * setter that alters the rectangle calls RectChanged so that the children follow.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"

namespace Engine {

Rect RectTransform::ParentRect() const {
    SceneObject* p = GetObject() ? GetObject()->Parent() : nullptr;
    if (!p) return {};
    auto* rt = dynamic_cast<RectTransform*>(p->GetTransform());
    return rt ? rt->GetRect() : Rect{};
}

int RectTransform::ParentId() const {
    SceneObject* p = GetObject() ? GetObject()->Parent() : nullptr;
    return p ? p->GetInstanceID() : 0;
}

Vector2 RectTransform::AnchorReference() const {
    Rect pr = ParentRect();
    Vector2 lo{pr.x + pr.width * m_AnchorMin.x, pr.y + pr.height * m_AnchorMin.y};
    Vector2 hi{pr.x + pr.width * m_AnchorMax.x, pr.y + pr.height * m_AnchorMax.y};
    // For a parent spanning -100 to 100 and anchors 0.25 to 0.75, the span is -50 to 50; pivot 0
    // refers to -50, pivot 0.5 to 0.
    return {lo.x + (hi.x - lo.x) * m_Pivot.x, lo.y + (hi.y - lo.y) * m_Pivot.y};
}

Vector2 RectTransform::Size() const {
    Rect pr = ParentRect();
    // A full stretch in a parent 200 wide with a delta of -20 is 180 wide.
    return {pr.width * (m_AnchorMax.x - m_AnchorMin.x) + m_SizeDelta.x,
            pr.height * (m_AnchorMax.y - m_AnchorMin.y) + m_SizeDelta.y};
}

Rect RectTransform::GetRect() const {
    Vector2 s = Size();
    return Rect(-m_Pivot.x * s.x, -m_Pivot.y * s.y, s.x, s.y);
}

void RectTransform::ApplyPosition() {
    Vector2 ref = AnchorReference();
    Vector3 lp = LocalPosition();
    // Recorded even when the position needs no change, so EnsureSynced does not repeat the work.
    m_ParentId = ParentId();
    Vector3 want{ref.x + m_AnchoredPosition.x, ref.y + m_AnchoredPosition.y, lp.z};
    if (want == lp) return;
    m_Applying = true;
    SetLocalPosition(want);
    m_Applying = false;
}

void RectTransform::OnLocalChanged() {
    // During ApplyPosition the anchored position is the source and must not be recomputed from the
    // result.
    if (m_Applying || !GetObject()) return;
    Vector2 ref = AnchorReference();
    Vector3 lp = LocalPosition();
    // With the reference at -50, a local x of 30 becomes an anchored x of 80.
    m_AnchoredPosition = {lp.x - ref.x, lp.y - ref.y};
    m_ParentId = ParentId();
}

void RectTransform::EnsureSynced() {
    // m_ParentId starts at -1 while an object without a parent reports 0, so even a root is synced
    // the first time.
    if (m_ParentId != ParentId()) ApplyPosition();
}

void RectTransform::RectChanged() {
    SceneObject* o = GetObject();
    if (!o) return;
    for (int i = 0, n = o->ChildCount(); i < n; ++i) {
        auto* rt = dynamic_cast<RectTransform*>(o->Child(i)->GetTransform());
        if (!rt) continue;
        rt->ApplyPosition();
        // Only a stretched child changes size with its parent.
        if (rt->m_AnchorMin.x != rt->m_AnchorMax.x || rt->m_AnchorMin.y != rt->m_AnchorMax.y)
            rt->RectChanged();
    }
}

void RectTransform::SetAnchorMin(Vector2 v) {
    if (v == m_AnchorMin) return;
    m_AnchorMin = v;
    ApplyPosition();
    RectChanged();
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v == m_AnchorMax) return;
    m_AnchorMax = v;
    ApplyPosition();
    RectChanged();
}

void RectTransform::SetPivot(Vector2 v) {
    if (v == m_Pivot) return;
    m_Pivot = v;
    ApplyPosition();
    // The rectangle is measured from the pivot, so moving the pivot shifts every child's reference
    // point even though the size stays.
    RectChanged();
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    m_AnchoredPosition = v;
    // Applied even for an equal value, since the local position may be stale after a change of
    // parent. The own rectangle does not depend on the position, so the children need no update.
    ApplyPosition();
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v == m_SizeDelta) return;
    m_SizeDelta = v;
    // The anchor reference does not involve the size delta, so the pivot stays put and the
    // rectangle grows around it.
    RectChanged();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    Rect pr = ParentRect();
    Vector2 d = m_SizeDelta;
    if (axis == Axis::Horizontal)
        d.x = size - pr.width * (m_AnchorMax.x - m_AnchorMin.x);
    else
        d.y = size - pr.height * (m_AnchorMax.y - m_AnchorMin.y);
    SetSizeDelta(d);
}

void RectTransform::GetLocalCorners(Vector3 corners[4]) const {
    Rect r = GetRect();
    corners[0] = {r.x, r.y, 0};
    corners[1] = {r.x, r.YMax(), 0};
    corners[2] = {r.XMax(), r.YMax(), 0};
    corners[3] = {r.XMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    // The matrix depends on the local position, so a pending change of parent must be applied
    // first; that write is why the const is cast away.
    const_cast<RectTransform*>(this)->EnsureSynced();
    GetLocalCorners(corners);
    Affine m = LocalToWorld();
    for (int i = 0; i < 4; ++i)
        corners[i] = m.Apply(corners[i]);
}

// On false, local is left untouched.
bool RectTransform::ScreenPointToLocal(Vector2 screen, Vector2& local) const {
    Canvas* canvas = GetObject() ? GetObject()->GetComponentInParent<Canvas>() : nullptr;
    if (!canvas) return false;
    Vector3 world;
    if (!canvas->ScreenToCanvasWorld(screen, world)) return false;
    const_cast<RectTransform*>(this)->EnsureSynced();
    Vector3 p = InverseTransformPoint(world);
    local = {p.x, p.y};
    return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    Vector2 local;
    return ScreenPointToLocal(screen, local) && GetRect().Contains(local);
}

} // namespace Engine
