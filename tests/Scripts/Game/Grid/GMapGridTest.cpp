/*
 * Checks the board grid's static model: sizes and tile cells taken from the design, world points
 * turned into cells, cell keys and validity, and the searches for a free cell. UseMap hands in the
 * design and runs InitGrid, BuildIslands then writes the key of each tile's cell, and Free fills
 * map->empties, the set the searches choose from. That order matters, because tiles are keyed by
 * the coord that InitGrid derives. The order in which cells enter the free set matters too, since
 * it settles ties between equally near cells.
 */
#include "BoardGridFixture.h"

#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SpriteLibrary.h"

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Tidewold;
using BoardGrid::Cell;
using BoardGrid::CellPosition;
using BoardGrid::Key;

namespace {

class GMapGridTest : public BoardGrid::BoardGridTest {
protected:
    // One open island over the whole 14 x 13 rectangle of cells (rows 1 to 13).
    void UseFullBoard() {
        // The map must be set first: BuildIslands spawns tiles from coords that hold the
        // placeholder (-99,-99) until InitGrid has run. The default grid is 14 x 14, so row 0 lies
        // inside the grid but has no tiles.
        UseMap({BoardGrid::Island("Fog1_1", 0, 1, 13, 13)});
        BuildIslands({GMapIsland::Status::Unlock});
    }

    std::vector<std::string> Keys(std::initializer_list<Cell> cells) {
        std::vector<std::string> out;
        for (Cell c : cells)
            out.push_back(GMapGrid::KeyOf(c));
        return out;
    }
};

TEST_F(GMapGridTest, InitGridTakesTheDesignSizesAndDerivesTheTileCells) {
    // The background object has to exist before UseMap, because InitGrid runs inside it and gives
    // this object its sprite and collider size.
    auto* bgObj = Engine::SceneObject::Create("MapBG");
    auto* bg = bgObj->AddComponent<Engine::SpriteRenderer>();
    auto* collider = bgObj->AddComponent<Engine::BoxCollider2D>();
    bgObj->AddComponent<GMapGrid>()->TranMapBG = bg;

    DMapIslet islet;
    islet.id = "Islet1";
    islet.tiles = {BoardGrid::Tile("Islet1", {12, 5})};
    UseMap({BoardGrid::Island("Fog1_1", 0, 1, 2, 2)}, {16, 14}, islet);

    EXPECT_EQ(GMapGrid::GridW, 16);
    EXPECT_EQ(GMapGrid::GridH, 14);
    const Engine::Vector2 size = Engine::SpriteLibrary::Get("MapBG")->WorldSize();
    EXPECT_EQ(GMapGrid::MapSize, size);
    EXPECT_EQ(GMapGrid::MapSizeHalf, size * 0.5f);
    ASSERT_NE(bg->GetSprite(), nullptr);
    EXPECT_EQ(bg->GetSprite()->Name(), Engine::SpriteLibrary::Get("MapBG")->Name());
    EXPECT_EQ(collider->Size(), size);

    // coord = mark - Delta, for the islands' tiles and the islet's.
    EXPECT_EQ(design->XlsMap.Islands[0].tiles[0].coord, Cell(0, 1));
    // Tiles are laid row by row, so the last one is (2,2). Its mark is (2,1), and (2,1) - (0,-1)
    // gives (2,2).
    EXPECT_EQ(design->XlsMap.Islands[0].tiles.back().coord, Cell(2, 2));
    EXPECT_EQ(design->XlsMap.Islet.tiles[0].coord, Cell(12, 5));
    // The build writes the keys; until then no cell has one.
    EXPECT_EQ(GMapGrid::GetKey(0, 1), "");
    // (15,13) is the last cell of a 16 x 14 grid: an in-range cell without a tile yields an empty
    // key, not an exception.
    EXPECT_EQ(GMapGrid::GetKey(15, 13), "");
}

TEST_F(GMapGridTest, InitGridWithoutASceneSetsUpThePureModel) {
    // No MapBG object is created here, and that must not count as an error: the sizes and the
    // point-to-cell arithmetic work without one.
    UseMap({BoardGrid::Island("Fog1_1", 0, 1, 1, 1)}, {3, 2});
    EXPECT_EQ(GMapGrid::GridW, 3);
    EXPECT_EQ(GMapGrid::GridByV2(CellPosition({1, 1})), Cell(1, 1));
    EXPECT_FALSE(Engine::Log::CapturedError("GMapGrid"));
}

TEST_F(GMapGridTest, ABrokenMapDesignIsLoggedAndLeavesAnEmptyGrid) {
    // Two faults at once: a negative width, and no island whose tile could serve as the origin.
    // Each is logged under its own text, and the width ends at 0, so even (0,0) is outside.
    UseMap({}, {-3, 5});
    EXPECT_EQ(GMapGrid::GridW, 0);
    EXPECT_TRUE(Engine::Log::CapturedError("negative"));
    EXPECT_TRUE(Engine::Log::CapturedError("grid origin"));
    EXPECT_FALSE(GMapGrid::GridIsInMap({0, 0}));
    EXPECT_THROW(GMapGrid::GetKey(0, 0), std::out_of_range);
}

TEST_F(GMapGridTest, WorldPointsMapToCellsMeasuredFromTheOriginTile) {
    // Only (0,1) and (1,1) have tiles, yet the rows below expect cells such as (2,6): the
    // conversion is arithmetic from the origin tile and needs no tile at the result.
    UseMap({BoardGrid::Island("Fog1_1", 0, 1, 1, 1)});
    const Engine::Vector2 o = CellPosition({0, 1});
    const Engine::Vector2 u{-0.8944272f, 0.4472136f};
    const Engine::Vector2 v{0.8944272f, 0.4472136f};
    const float edge = 1.132f;
    struct Row {
        const char* what;
        Engine::Vector2 point;
        Cell cell;
    };
    // Edges are counted along each axis, rounded, and added to the origin cell (0,1): 2.4 along v
    // gives y = 1 + 2 = 3, and 2.6 gives 1 + 3 = 4. The sign is dropped, hence the mirrored row.
    // The axes are not perpendicular (u·v = -0.6), so for the last row plain projections would
    // measure -1 and 3.8 edges instead of 2 and 5.
    const Row rows[] = {
        {"the origin tile", o, {0, 1}},
        {"3 edges along +u", o + u * (3 * edge), {3, 1}},
        {"3 edges along -u mirrors", o - u * (3 * edge), {3, 1}},
        {"2.4 edges along v", o + v * (2.4f * edge), {0, 3}},
        {"2.6 edges along v", o + v * (2.6f * edge), {0, 4}},
        {"2 along u and 5 along v", o + u * (2 * edge) + v * (5 * edge), {2, 6}},
    };
    for (const Row& r : rows)
        EXPECT_EQ(GMapGrid::GridByV2(r.point), r.cell) << r.what;

    // Every tile position of the board maps back to its own cell.
    for (int x = 0; x < 14; ++x)
        for (int y = 1; y < 14; ++y)
            EXPECT_EQ(GMapGrid::GridByV2(CellPosition({x, y})), Cell(x, y)) << x << "," << y;
}

TEST_F(GMapGridTest, DistancesRoundHalvesToTheEvenNeighbour) {
    // 2.5 goes down to 2 while 3.5 goes up to 4; the values just beside 2.5 show that only an
    // exact half gets this treatment.
    const std::pair<float, int> rows[] = {{2.5f, 2},    {3.5f, 4},    {0.5f, 0},
                                          {2.4999f, 2}, {2.5001f, 3}, {1.5f, 2}};
    for (const auto& r : rows)
        EXPECT_EQ(GMapGrid::RoundToInt(r.first), r.second) << r.first;
}

TEST_F(GMapGridTest, KeysValidityAndTheFourCellBlock) {
    // Two islands with sea between them: (3,4) has no tile.
    UseMap({BoardGrid::Island("Fog1_1", 0, 1, 2, 5), BoardGrid::Island("Fog2_1", 4, 1, 6, 5)}, {8, 7});
    // Tiles are spawned whatever the island's status, so cells of the locked island have keys and
    // count as valid too.
    BuildIslands({GMapIsland::Status::Unlock, GMapIsland::Status::Locked});

    EXPECT_EQ(GMapGrid::GetKey(2, 3), "2,3");
    EXPECT_EQ(GMapGrid::GetKey({5, 5}), "5,5");
    EXPECT_EQ(GMapGrid::GetKey(3, 4), "");
    EXPECT_FALSE(GMapGrid::GridIsValid({3, 4}, false));
    EXPECT_TRUE(GMapGrid::GridIsValid({2, 4}, false));
    // The result equals the argument minus the design offset: (6,4) - (0,-1) = (6,5).
    EXPECT_EQ(GMapGrid::GetOffsetKey(Cell{6, 4}), "6,5");

    // The block grows from its anchor towards lower x and higher y. The array comparison fixes the
    // order of the cells as well.
    const std::array<Cell, 4> four{Cell{5, 5}, Cell{5, 6}, Cell{4, 5}, Cell{4, 6}};
    EXPECT_EQ(GMapGrid::GridFourGet({5, 5}), four);

    struct Row {
        Cell anchor;
        bool valid;
    };
    const Row blocks[] = {
        {{2, 1}, true},  // (2,1) (2,2) (1,1) (1,2)
        {{5, 4}, true},  // wholly on the second island
        {{4, 2}, false}, // (3,2) and (3,3) are sea
        {{2, 5}, false}, // (2,6) lies beyond the last row of tiles
        {{0, 2}, false}, // (-1,2) is outside the grid
        {{6, 6}, false}, // the anchor itself has no tile
    };
    // Blocks that reach over the grid's edge, as from (0,2), must come back as false, although
    // GetKey throws for such a cell.
    for (const Row& r : blocks)
        EXPECT_EQ(GMapGrid::GridIsValid(r.anchor, true), r.valid) << r.anchor.x << "," << r.anchor.y;
}

TEST_F(GMapGridTest, AccessOutsideTheGridIsAnErrorNamingTheCell) {
    UseMap({BoardGrid::Island("Fog1_1", 0, 1, 2, 2)}, {8, 7});
    // One cell past each side of the 8 x 7 grid, whose last valid indices are 7 and 6.
    const Cell outside[] = {{-1, 0}, {8, 0}, {0, 7}, {0, -2}};
    for (Cell c : outside) {
        const std::string name = "(" + std::to_string(c.x) + "," + std::to_string(c.y) + ")";
        // A plain EXPECT_THROW would not show the message, which has to contain the cell as
        // "(x,y)".
        try {
            GMapGrid::GetKey(c);
            ADD_FAILURE() << "GetKey " << name;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find(name), std::string::npos) << e.what();
        }
        // KeysMap returns the slot that the build writes a key into, so a bad cell has to be
        // refused before anything is written.
        EXPECT_THROW(GMapGrid::KeysMap(c), std::out_of_range) << name;
        EXPECT_FALSE(GMapGrid::GridIsValid(c, false));
    }
}

TEST_F(GMapGridTest, ACentreKeyThatIsNoTileIsAnErrorNamingIt) {
    UseFullBoard();
    // With a free cell on the board, the error can only come from the centre key and not from an
    // empty free set.
    Free({{1, 1}});
    try {
        GMapGrid::GridMergeGet("40,40", 3);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("40,40"), std::string::npos) << e.what();
    }
    EXPECT_THROW(GMapGrid::GridReapGet("nope", 1), std::out_of_range);
    EXPECT_THROW(GMapGrid::GridMakeGet("nope"), std::out_of_range);
    EXPECT_THROW(GMapGrid::GridBeCoveredGet("nope"), std::out_of_range);
    EXPECT_THROW(GMapGrid::GridInvalidGet("nope"), std::out_of_range);
}

TEST_F(GMapGridTest, TheSingleNearestSearchSkipsTheCentreAndKeepsTheFirstOfATie) {
    UseFullBoard();
    const Cell c{5, 5};
    // Nothing free but the centre: the centre.
    Free({c});
    // The centre is skipped as a candidate but remains the fallback, so callers get a cell even
    // when nothing else is free.
    EXPECT_EQ(GMapGrid::GridFindNearest(c), c);
    EXPECT_EQ(GMapGrid::GridFindNearest(c, 1), std::vector<Cell>{c});

    // Two cells at distance 1: the one met first in the free set.
    Free({{8, 8}, {5, 6}, {4, 5}});
    EXPECT_EQ(GMapGrid::GridFindNearest(c), Cell(5, 6));
    // Erasing and adding again moves (5,6) behind (4,5) in the free set. Both are at distance 1,
    // so the winner changes.
    map->empties.Erase("5,6");
    Free({{5, 6}});
    EXPECT_EQ(GMapGrid::GridFindNearest(c), Cell(4, 5));
}

TEST_F(GMapGridTest, TheListSearchReturnsEveryFreeCellButTheCentreNearestFirst) {
    UseFullBoard();
    const Cell c{5, 5};
    // Distance is the straight line in cell units: (6,6) and (4,4) are 1.41 away and come before
    // (5,7) and (7,5) at 2, although (5,7) entered the set first. Counting steps along the axes
    // would make these four equal.
    Free({{9, 9}, c, {5, 7}, {6, 6}, {7, 5}, {4, 4}, {5, 4}});
    EXPECT_TRUE(GMapGrid::GridFindNearest(c, 0).empty());
    EXPECT_TRUE(GMapGrid::GridFindNearest(c, -2).empty());
    // The whole list, not only `count`; equal distances in the order of the free set.
    const std::vector<Cell> all{{5, 4}, {6, 6}, {4, 4}, {5, 7}, {7, 5}, {9, 9}};
    EXPECT_EQ(GMapGrid::GridFindNearest(c, 2), all);
    EXPECT_EQ(GMapGrid::GridFindNearest(c, 50), all);
}

TEST_F(GMapGridTest, MadeItemsGoToTheFirstFreeNeighbourThenToTheNearestCell) {
    UseFullBoard();
    const std::string k = Key(4, 4);
    struct Row {
        const char* what;
        std::vector<Cell> free;
        Cell expected;
    };
    // Neighbours are tried in a fixed order: y-1, y+1, x-1, x+1. The rows list (5,4) first so that
    // the order of the free set cannot explain the result; a nearest search with its tie rule
    // would pick (5,4) in the first row. After the neighbours, distance decides: (5,5) at 1.41
    // beats (4,7) at 3.
    const std::vector<Row> rows = {
        {"all four free", {{5, 4}, {3, 4}, {4, 5}, {4, 3}}, {4, 3}},
        {"below taken", {{5, 4}, {3, 4}, {4, 5}}, {4, 5}},
        {"only left and right", {{5, 4}, {3, 4}}, {3, 4}},
        {"only right", {{5, 4}}, {5, 4}},
        {"a diagonal beats a farther cell", {{4, 7}, {5, 5}}, {5, 5}},
        {"only a far cell", {{4, 7}}, {4, 7}},
        {"nothing free", {}, {4, 4}},
        {"only the centre free", {{4, 4}}, {4, 4}},
    };
    for (const Row& r : rows) {
        // The rows share one board, so cells left over from the row before would change the next
        // answer.
        map->empties.Clear();
        for (Cell cell : r.free)
            Free({cell});
        EXPECT_EQ(GMapGrid::GridMakeGet(k), GMapGrid::KeyOf(r.expected)) << r.what;
    }
}

TEST_F(GMapGridTest, KeyListSearchesStartWithTheCentreWhereTheyShould) {
    UseFullBoard();
    const std::string k = Key(5, 5);
    using Keys = std::vector<std::string>;
    struct Row {
        const char* what;
        std::vector<Cell> free;
        // A plain function pointer is enough because the lambdas capture nothing. They return by
        // value, so each row compares its own copy of the shared result list.
        Keys (*search)(const std::string&);
        Keys expected;
    };
    // Merge puts the centre first, whether it is free or not; reap leaves it out unless nothing
    // else is free. For a count of 2 merge gives exactly two keys, repeating the centre if need
    // be, while for 3 it gives the centre once plus the whole free list. In that list (7,7) at
    // 2.83 comes before (8,5) at 3.
    const std::vector<Row> rows = {
        {"merge 1", {{5, 6}}, [](const std::string& key) { return GMapGrid::GridMergeGet(key, 1); }, {"5,5"}},
        {"merge 2, nothing free",
         {},
         [](const std::string& key) { return GMapGrid::GridMergeGet(key, 2); },
         {"5,5", "5,5"}},
        {"merge 2",
         {{7, 7}, {5, 6}},
         [](const std::string& key) { return GMapGrid::GridMergeGet(key, 2); },
         {"5,5", "5,6"}},
        {"merge 3 lists every free cell",
         {{7, 7}, {5, 6}, {8, 5}},
         [](const std::string& key) { return GMapGrid::GridMergeGet(key, 3); },
         {"5,5", "5,6", "7,7", "8,5"}},
        {"merge 3, nothing free",
         {},
         [](const std::string& key) { return GMapGrid::GridMergeGet(key, 3); },
         {"5,5"}},
        {"tap reward is merge",
         {{7, 7}, {5, 6}},
         [](const std::string& key) { return GMapGrid::GridTapRewardGet(key, 2); },
         {"5,5", "5,6"}},
        {"reap 0", {{5, 6}}, [](const std::string& key) { return GMapGrid::GridReapGet(key, 0); }, {}},
        {"reap 1",
         {{7, 7}, {5, 6}},
         [](const std::string& key) { return GMapGrid::GridReapGet(key, 1); },
         {"5,6"}},
        {"reap 1, nothing free",
         {},
         [](const std::string& key) { return GMapGrid::GridReapGet(key, 1); },
         {"5,5"}},
        {"reap 2",
         {{7, 7}, {5, 6}},
         [](const std::string& key) { return GMapGrid::GridReapGet(key, 2); },
         {"5,6", "7,7"}},
    };
    for (const Row& r : rows) {
        map->empties.Clear();
        for (Cell cell : r.free)
            Free({cell});
        EXPECT_EQ(r.search(k), r.expected) << r.what;
    }
}

TEST_F(GMapGridTest, InvalidDropsAndCoveredItemsLandOnTheNearestFreeCell) {
    UseFullBoard();
    Free({{9, 9}, {5, 7}, {3, 3}});
    // A free key stays as it is.
    EXPECT_EQ(GMapGrid::GridInvalidGet("3,3"), "3,3");
    // (5,7) is 2 away, (3,3) 2.83 and (9,9) 5.66.
    EXPECT_EQ(GMapGrid::GridInvalidGet("5,5"), "5,7");
    EXPECT_EQ(GMapGrid::GridBeCoveredGet("5,5"), "5,7");
    map->empties.Clear();
    // On a full board the key itself comes back, so a returned key does not prove that its cell is
    // free.
    EXPECT_EQ(GMapGrid::GridInvalidGet("5,5"), "5,5");
    EXPECT_EQ(GMapGrid::GridBeCoveredGet("5,5"), "5,5");
}

TEST_F(GMapGridTest, TheSearchResultIsOneSharedList) {
    UseFullBoard();
    Free({{5, 6}, {6, 6}});
    // Held by reference on purpose: the list is "5,5", "5,6", "6,6" here, and the reap call below
    // rewrites it in place. Code that needs a result beyond the next search has to copy it.
    const std::vector<std::string>& first = GMapGrid::GridMergeGet("5,5", 3);
    EXPECT_EQ(&first, &GMapGrid::TmpGridEmpty);
    GMapGrid::GridReapGet("5,5", 1);
    EXPECT_EQ(first, std::vector<std::string>{"5,6"});
}

} // namespace
