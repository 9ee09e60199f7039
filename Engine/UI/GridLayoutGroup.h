#pragma once
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class ConstraintMode { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize{100, 100};
    Vector2 Spacing{0, 0};
    Corner StartCorner = Corner::UpperLeft;
    Axis StartAxis = Axis::Horizontal;
    ConstraintMode Constraint = ConstraintMode::Flexible;
    int ConstraintCount = 2;

protected:
    void Arrange(const std::vector<RectTransform*>& children, Vector2 area) override;
    uint64_t SettingsHash() const override;
};

} // namespace Engine
