#include "BoardGridFixture.h"

#include "Scripts/Game/Grid/GMapGridNearest.h"

#include <vector>

using namespace Tidewold;
using BoardGrid::Cell;
using BoardGrid::CellPosition;

namespace {

class GMapGridNearestTest : public BoardGrid::BoardGridTest {
protected:
    void SetUp() override {
        BoardGridTest::SetUp();
        UseMap({BoardGrid::Island("Fog1_1", 0, 1, 15, 15)}, {16, 16});
        BuildIslands({GMapIsland::Status::Unlock});
    }

    static std::vector<Cell> Around(Cell c, std::initializer_list<Cell> deltas) {
        std::vector<Cell> out;
        for (Cell d : deltas)
            out.push_back(c + d);
        return out;
    }

    void FreeAll(const std::vector<Cell>& cells) {
        for (Cell c : cells)
            Free({c});
    }

    static const std::vector<Cell>& Search(Cell at, const std::string& id, int count) {
        return GMapGridNearest::GridFindNearest(CellPosition(at), id, count, true);
    }
};

TEST_F(GMapGridNearestTest, AWholeRingStaysInTheListSorted) {
    const Cell c{7, 7};
    // Five free cells in ring 1 and one in ring 2, which is never reached.
    FreeAll(Around(c, {{1, 1}, {0, -1}, {-1, 0}, {1, 0}, {-1, -1}, {2, 0}}));
    // Manhattan 1 (in the ring's walk order) before the diagonals.
    EXPECT_EQ(Search(c, "NONE", 3), Around(c, {{0, -1}, {1, 0}, {-1, 0}, {-1, -1}, {1, 1}}));
}

TEST_F(GMapGridNearestTest, RingsGrowUntilTheyHoldCountAndSortByManhattanThenDiagonal) {
    const Cell c{7, 7};
    // Ring 1 holds one cell, ring 2 three, ring 3 one more that is never reached.
    FreeAll(Around(c, {{2, 2}, {-1, 2}, {3, 0}, {2, 0}, {0, -1}}));
    EXPECT_EQ(Search(c, "NONE", 3), Around(c, {{0, -1}, {2, 0}, {-1, 2}, {2, 2}}));
}

TEST_F(GMapGridNearestTest, NothingFreeWithinRingFourTopsUpFromTheWholeBoard) {
    const Cell c{7, 7};
    FreeAll(Around(c, {{-7, -6}, {0, 6}, {5, 0}, {-5, -5}, {5, 1}}));
    // At equal Manhattan distance the cell nearer a diagonal goes first, whatever the walk order.
    EXPECT_EQ(Search(c, "NONE", 3), Around(c, {{5, 0}, {5, 1}, {0, 6}}));

    // A partly filled ring list is topped up with the nearest cells outside it, only once each.
    map->empties.Clear();
    FreeAll(Around(c, {{0, 6}, {1, 1}, {5, 0}, {4, 4}}));
    EXPECT_EQ(Search(c, "NONE", 3), Around(c, {{1, 1}, {4, 4}, {5, 0}}));

    // Fewer free cells than asked: all of them.
    map->empties.Clear();
    FreeAll(Around(c, {{6, 6}}));
    EXPECT_EQ(Search(c, "NONE", 4), Around(c, {{6, 6}}));
    map->empties.Clear();
    EXPECT_TRUE(Search(c, "NONE", 2).empty());
}

TEST_F(GMapGridNearestTest, TheCentreMovesToTheNearestItemWithTheId) {
    AddItem("EP_A1", {2, 2});
    AddItem("EP_A1", {10, 10});
    AddItem("EP_B1", {9, 9});
    // Around (9,9) both cells would be in ring 1; around (10,10) only (10,9) is.
    FreeAll({{10, 9}, {9, 8}});
    EXPECT_EQ(Search({9, 9}, "EP_A1", 1), (std::vector<Cell>{{10, 9}}));
    // Without an item of the id the point's cell is the centre.
    EXPECT_EQ(Search({9, 9}, "EP_C1", 2), (std::vector<Cell>{{9, 8}, {10, 9}}));
    // An item that is gone is no centre: the one at (2,2) is now the nearest.
    Engine::DestroyImmediate(map->items.At("10,10")->GetObject());
    EXPECT_EQ(Search({9, 9}, "EP_A1", 1), (std::vector<Cell>{{9, 8}}));
}

} // namespace
