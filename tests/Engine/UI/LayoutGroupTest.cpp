/*
 * Checks where row, column and grid layout groups put their children inside a 400 x 200 container.
 * A test adds the group and its cells, changes settings, then steps a frame so that the layout
 * pass runs before positions are read. Left and Top turn world corners into distances from the
 * container's upper-left corner, so expected values read like layout arithmetic.
 */
#include "UiFixture.h"

#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/VerticalLayoutGroup.h"

#include <vector>

using namespace Engine;

namespace {

class LayoutGroupTest : public UiFixture {
protected:
    // A 400 x 200 container at the screen centre: its left edge is x 160, its top y 740.
    SceneObject* Container() { return Ui("Row", Root(), {0, 0}, {400, 200}); }
    std::vector<SceneObject*> Children(SceneObject* parent, int n, Vector2 size = {100, 50}) {
        std::vector<SceneObject*> out;
        for (int i = 0; i < n; ++i)
            out.push_back(Ui("Cell", parent, {0, 0}, size));
        return out;
    }
    static float Left(SceneObject* o) {
        Vector3 c[4];
        o->GetTransformAs<RectTransform>()->GetWorldCorners(c);
        return c[0].x - 160;
    }
    static float Top(SceneObject* o) {
        Vector3 c[4];
        o->GetTransformAs<RectTransform>()->GetWorldCorners(c);
        // Screen y grows upward, so the distance down is the container's top minus corner 1, the
        // upper-left one. Corner 0, used by Left, is the lower-left.
        return 740 - c[1].y;
    }
};

TEST_F(LayoutGroupTest, RowPlacesActiveChildrenAndFollowsChanges) {
    auto* row = Container();
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->ChildForceExpandWidth = false;
    g->ChildForceExpandHeight = false;
    g->Spacing = 10;
    g->Padding.Left = 5;
    // With the padding of 5, cells 100 wide and gaps of 10, the lefts are 5, 5 + 110 = 115 and 115
    // + 110 = 225.
    auto cells = Children(row, 3);
    Step();
    EXPECT_EQ((std::vector<float>{Left(cells[0]), Left(cells[1]), Left(cells[2])}),
              (std::vector<float>{5, 115, 225}));
    EXPECT_EQ(Top(cells[0]), 0);

    cells[1]->SetActive(false);
    Step();
    EXPECT_EQ(Left(cells[2]), 115) << "a hidden child leaves no gap";

    g->ChildAlignment = TextAnchor::MiddleCenter;
    Step();
    // Padding leaves 395 of the 400, and the two active cells with their gap take 210. The spare
    // 185 is halved, giving 5 + 92.5 = 97.5. Vertically (200 - 50) / 2 = 75.
    EXPECT_FLOAT_EQ(Left(cells[0]), 5 + (395 - 210) / 2.f);
    EXPECT_FLOAT_EQ(Top(cells[0]), 75);

    // Switched off, it leaves a child that is taken out of its slot where it was put.
    g->SetEnabled(false);
    cells[0]->GetTransformAs<RectTransform>()->SetAnchoredPosition({300, 0});
    Step();
    float moved = Left(cells[0]);
    EXPECT_NE(moved, 5 + (395 - 210) / 2.f);
    g->SetEnabled(true);
    Step();
    EXPECT_FLOAT_EQ(Left(cells[0]), 5 + (395 - 210) / 2.f) << "back in its slot";
}

TEST_F(LayoutGroupTest, ColumnWithControlledSizes) {
    auto* col = Container();
    auto* g = col->AddComponent<VerticalLayoutGroup>();
    g->ChildControlWidth = true;
    g->ChildControlHeight = true;
    // Four cells 50 high fill the 200 exactly, while their own width of 100 gives way to the
    // column's 400.
    auto cells = Children(col, 4);
    Step();
    for (int i = 0; i < 4; ++i) {
        auto* rt = cells[static_cast<size_t>(i)]->GetTransformAs<RectTransform>();
        EXPECT_FLOAT_EQ(rt->Width(), 400);
        EXPECT_FLOAT_EQ(rt->Height(), 50);
        EXPECT_FLOAT_EQ(Top(cells[static_cast<size_t>(i)]), 50.f * static_cast<float>(i));
    }
}

TEST_F(LayoutGroupTest, GridFillsRowsFromTheCorner) {
    auto* grid = Container();
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->CellSize = {90, 40};
    g->Spacing = {10, 5};
    auto cells = Children(grid, 6);
    Step();
    // Four columns fit in 400 (4 x 90 + 3 x 10).
    EXPECT_EQ(Left(cells[3]), 300);
    EXPECT_EQ(Left(cells[4]), 0);
    EXPECT_EQ(Top(cells[4]), 45);
    EXPECT_FLOAT_EQ(cells[5]->GetTransformAs<RectTransform>()->Width(), 90);

    g->Constraint = GridLayoutGroup::ConstraintMode::FixedColumnCount;
    g->ConstraintCount = 2;
    g->StartCorner = GridLayoutGroup::Corner::UpperRight;
    Step();
    // Two columns take 90 + 10 + 90 = 190 and still start at the left edge. Only the order within
    // a row is mirrored, so the first cell sits at 100 and the second at 0.
    EXPECT_EQ(Left(cells[0]), 100);
    EXPECT_EQ(Left(cells[1]), 0);
    // The sixth cell is in the third row: 2 x (40 + 5) = 90.
    EXPECT_EQ(Top(cells[5]), 90);
}

} // namespace
