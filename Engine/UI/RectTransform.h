#pragma once
#include "Engine/Core/Rect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Vector2.h"

namespace Engine {

// The placement of a UI object: a rectangle anchored to its parent's rectangle.
//
// The anchors are fractions of the parent's rectangle (min = max: a point, otherwise a stretch); the
// size is the anchors' span plus SizeDelta; the pivot is a fraction of the own rectangle; the
// AnchoredPosition is the offset of the pivot from the anchors' reference point. The Transform's
// local position is kept in step, so tweens and scripts may move either. A parent that is not a
// RectTransform counts as a rectangle of size 0 at its origin.
class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };

    Vector2 AnchorMin() const { return m_AnchorMin; }
    void SetAnchorMin(Vector2 v);
    Vector2 AnchorMax() const { return m_AnchorMax; }
    void SetAnchorMax(Vector2 v);
    Vector2 Pivot() const { return m_Pivot; }
    void SetPivot(Vector2 v);
    Vector2 AnchoredPosition() const { return m_AnchoredPosition; }
    void SetAnchoredPosition(Vector2 v);
    Vector2 SizeDelta() const { return m_SizeDelta; }
    void SetSizeDelta(Vector2 v);

    // The rectangle in local space: x, y is its lower-left corner relative to the pivot.
    Rect GetRect() const;
    Vector2 Size() const;
    float Width() const { return Size().x; }
    float Height() const { return Size().y; }
    // Sets the size along one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    // Corners bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vector3 corners[4]) const;
    void GetWorldCorners(Vector3 corners[4]) const;

    // The screen point in this rectangle's local space, seen through the camera of its canvas;
    // false when the object is not under a canvas or the canvas has no camera to look through.
    bool ScreenPointToLocal(Vector2 screen, Vector2& local) const;
    bool ContainsScreenPoint(Vector2 screen) const;

    // A move to a new parent that kept the local values (worldPositionStays false) tells nobody:
    // this re-derives the local position from the anchors then. The canvas passes call it.
    void EnsureSynced();

protected:
    void OnLocalChanged() override;

private:
    Rect ParentRect() const;
    Vector2 AnchorReference() const;
    int ParentId() const;
    void ApplyPosition();
    // The own rectangle changed: children anchored to it follow.
    void RectChanged();

    Vector2 m_AnchorMin{0.5f, 0.5f};
    Vector2 m_AnchorMax{0.5f, 0.5f};
    Vector2 m_Pivot{0.5f, 0.5f};
    Vector2 m_AnchoredPosition;
    Vector2 m_SizeDelta{100.f, 100.f};
    int m_ParentId = -1;
    bool m_Applying = false;
};

} // namespace Engine
