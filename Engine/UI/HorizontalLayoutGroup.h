#pragma once
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Children side by side, left to right.
class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    void Arrange(const std::vector<RectTransform*>& children, Vector2 area) override {
        ArrangeAlong(0, children, area);
    }
};

} // namespace Engine
