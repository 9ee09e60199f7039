#pragma once
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

// Children in a row or a column. Without size control a child keeps its size; force-expand then
// spreads the spare room between the slots. With size control and force-expand the children share
// the room equally.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;

protected:
    // axis 0: a row, 1: a column.
    void ArrangeAlong(int axis, const std::vector<RectTransform*>& children, Vector2 area);
    uint64_t SettingsHash() const override;
};

} // namespace Engine
