#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Rect.h"
#include "Engine/UI/TextLayout.h"

#include <cstdint>
#include <vector>

namespace Engine {

class RectTransform;

struct RectOffset {
    float Left = 0, Right = 0, Top = 0, Bottom = 0;
};

// Places the active children of its object (anchored to the top-left corner) while enabled. It lays
// out again when a child comes, goes, shows, hides or resizes, or its own rectangle or settings
// change; children moved by hand stay where they were put until then. Disabled, it leaves the
// children where they are.
class LayoutGroup : public Behaviour {
public:
    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    void SetLayoutNow();
    void LayoutIfChanged();

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Area: the inner rectangle (padding taken off) as width and height.
    virtual void Arrange(const std::vector<RectTransform*>& children, Vector2 area) = 0;
    // Folds the subclass's settings into the change check.
    virtual uint64_t SettingsHash() const = 0;
    // Puts a child at (x, y) from the inner top-left corner, y down, with size (w, h).
    void Place(RectTransform* child, float x, float y, float w, float h) const;
    static float AlignX(TextAnchor a);
    static float AlignY(TextAnchor a);
    static uint64_t Mix(uint64_t h, float v);

private:
    // Fills m_Children (kept between frames, so that the per-frame check allocates nothing).
    void GatherChildren();
    uint64_t Signature(const std::vector<RectTransform*>& children) const;
    std::vector<RectTransform*> m_Children;
    uint64_t m_Signature = 0;
    bool m_Dirty = true;
};

} // namespace Engine
