#pragma once
#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

// Children one below the other, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
protected:
    void Arrange(const std::vector<RectTransform*>& children, Vector2 area) override {
        ArrangeAlong(1, children, area);
    }
};

} // namespace Engine
