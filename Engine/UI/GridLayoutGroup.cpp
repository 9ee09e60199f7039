/*
 * Places children in equal cells. Arrange settles the columns and rows from the constraint or the
 * room available, aligns that block in the area, and turns each child's index into a cell.
 */
#include "Engine/UI/GridLayoutGroup.h"

#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

uint64_t GridLayoutGroup::SettingsHash() const {
    uint64_t h = Mix(0, CellSize.x);
    h = Mix(h, CellSize.y);
    h = Mix(h, Spacing.x);
    h = Mix(h, Spacing.y);
    // The weights keep the choices apart, as the enums have four, two and three values: corner 3,
    // axis 1, constraint 2 and count 2 give 3 + 4 + 16 + 64 = 87.
    return Mix(h, static_cast<float>(static_cast<int>(StartCorner) + 4 * static_cast<int>(StartAxis) +
                                     8 * static_cast<int>(Constraint) + 32 * ConstraintCount));
}

void GridLayoutGroup::Arrange(const std::vector<RectTransform*>& children, Vector2 area) {
    const int n = static_cast<int>(children.size());
    if (n == 0) return;
    // A row of cells has one gap fewer than cells, so one gap is added before dividing: room 320,
    // cell 100 and gap 10 give 330 / 110 = 3. The small extra keeps rounding from losing a cell
    // that just fits.
    auto fit = [](float room, float cell, float gap) {
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
    };
    int cols = 1, rows = 1;
    int count = std::max(1, ConstraintCount);
    if (Constraint == ConstraintMode::FixedColumnCount) {
        cols = count;
        // Rounds up: 7 children in 3 columns need 3 rows.
        rows = (n + cols - 1) / cols;
    } else if (Constraint == ConstraintMode::FixedRowCount) {
        rows = count;
        cols = (n + rows - 1) / rows;
    } else if (StartAxis == Axis::Horizontal) {
        cols = fit(area.x, CellSize.x, Spacing.x);
        rows = (n + cols - 1) / cols;
    } else {
        rows = fit(area.y, CellSize.y, Spacing.y);
        cols = (n + rows - 1) / rows;
    }
    // The block of used cells is aligned inside the area.
    int usedCols = StartAxis == Axis::Horizontal ? std::min(cols, n) : cols;
    // With two children and room for five rows, a vertical fill aligns a block of two.
    int usedRows = StartAxis == Axis::Vertical ? std::min(rows, n) : rows;
    float w = usedCols * CellSize.x + (usedCols - 1) * Spacing.x;
    float h = usedRows * CellSize.y + (usedRows - 1) * Spacing.y;
    float x0 = (area.x - w) * AlignX(ChildAlignment), y0 = (area.y - h) * AlignY(ChildAlignment);
    bool right = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
    bool bottom = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int col = StartAxis == Axis::Horizontal ? i % cols : i / rows;
        int row = StartAxis == Axis::Horizontal ? i / cols : i % rows;
        // Mirrored within the used block: of 3 columns, 0 becomes 2.
        if (right) col = usedCols - 1 - col;
        if (bottom) row = usedRows - 1 - row;
        Place(children[static_cast<size_t>(i)], x0 + col * (CellSize.x + Spacing.x),
              y0 + row * (CellSize.y + Spacing.y), CellSize.x, CellSize.y);
    }
}

} // namespace Engine
