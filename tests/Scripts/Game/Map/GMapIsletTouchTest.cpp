// The islet's cells by real touches on the islands' board: closed cells refuse drops of single and
// four-cell items, a cell takes drops and merge results as soon as it opens, and the free-cell table
// never holds a closed cell.
#include "Scripts/Game/Touch/TouchBoard.h"
#include "Support/IslandsFixture.h"

#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/Map/GMapIslet.h"

#include <string>
#include <vector>

using namespace Tidewold;
using namespace TouchTests;
using Json = nlohmann::ordered_json;

namespace {

class GMapIsletTouchTest : public TouchBoard {
protected:
    // The islands' board with the first island open and the islet's first `index` cells open.
    void Rebuild(int index, int goods = 0) {
        WriteSave(Json{
            {"Island", {{"MapFogs", {{"Fog1_1", 2}}}, {"Islet", {{"Index", index}, {"Goods", goods}}}}}});
        LoadBoardScene(TestSupport::IslandsFixture::Design());
        TestSupport::AddIslandPools(*pool);
        map->Build();
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        Content::Scenes::BuildDragTargeting();
        Settle();
    }

    GMapIslet& Islet() const { return *map->islets.At("Islet1"); }

    // Closed islet cells the free-cell table holds: always none.
    std::vector<std::string> ClosedButFree() const {
        std::vector<std::string> out;
        for (const DMapTile& tile : design->XlsMap.Islet.tiles) {
            const std::string key = Key(tile.coord.x, tile.coord.y);
            if (!Islet().IsTileUnlock(tile) && map->empties.Contains(key)) out.push_back(key);
        }
        return out;
    }
};

TEST_F(GMapIsletTouchTest, ClosedCellsRefuseDropsAndOpenOnesTakeThem) {
    struct Case {
        const char* what;
        int index; // open islet cells
        bool four; // the four-cell mine from (4,2), else an EP_A1 from (0,1)
        Cell over; // for the mine, the anchor of its block
        bool valid;
    } cases[] = {
        {"single onto a closed cell", 2, false, {0, 5}, false},
        {"single onto an open cell", 2, false, {1, 4}, true},
        {"mine onto a block with two closed cells", 2, true, {1, 4}, false},
        {"mine onto a block with one closed cell", 3, true, {1, 4}, false},
        {"mine onto four open cells", 4, true, {1, 4}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rebuild(c.index);
        Goods* item = c.four ? Put("RE_A1", {4, 2}) : Put("EP_A1", {0, 1});
        ASSERT_NE(item, nullptr);
        Settle();
        const std::string origin = item->Coord();
        Engine::Log::ClearCaptured();
        Press(item);
        MoveOver(item, c.over);
        EXPECT_EQ(Trigger().Valid, c.valid);
        if (c.four && !c.valid) {
            EXPECT_GE(LogCount("Item Tap False 挪动到 - 未解锁岛"), 1);
        }
        EXPECT_TRUE(ClosedButFree().empty());
        Release(item);
        Settle();
        if (c.valid) {
            EXPECT_EQ(item->Coord(), Key(c.over.x, c.over.y));
        } else {
            // A refused single goes to a free cell near the last cell it was over; a four-cell item
            // goes back whole.
            EXPECT_NE(item->Coord(), Key(c.over.x, c.over.y));
            if (c.four) {
                EXPECT_EQ(item->Coord(), origin);
            }
        }
        EXPECT_TRUE(map->IsOpenLand(item->Coord()));
        EXPECT_EQ(At(GMapGrid::CoordOfKey(item->Coord())), item) << "the item stands on a cell again";
        if (c.valid && c.four) {
            for (Cell k : GMapGrid::GridFourGet(c.over))
                EXPECT_EQ(At(k), item) << Key(k.x, k.y);
        }
        EXPECT_TRUE(ClosedButFree().empty());
        for (const DMapTile& tile : design->XlsMap.Islet.tiles) {
            if (!Islet().IsTileUnlock(tile)) {
                EXPECT_FALSE(At(tile.coord)) << "nothing stands on a closed cell";
            }
        }
    }
}

TEST_F(GMapIsletTouchTest, ACellOpenedByAMergeTakesADropAndAMergeResultAtOnce) {
    // (0,4) open; (1,4) asks for two EP_A2 and has one.
    Rebuild(1, 1);
    Goods* dragged = Put("EP_A1", {0, 1});
    Put("EP_A1", {3, 1});
    Put("EP_A1", {4, 1});
    Put("EP_A1", {4, 3});
    Put("EP_A1", {0, 4});
    Settle();
    ASSERT_FALSE(map->empties.Contains("1,4"));

    // Three EP_A1 make an EP_A2: the owned count opens (1,4) in the same step.
    Drag(dragged, {3, 1});
    EXPECT_EQ(OwnMapMajor::Ins().Island.Islet.Index, 2);
    EXPECT_TRUE(IsFree({1, 4}));
    EXPECT_TRUE(ClosedButFree().empty());

    // A drop there is taken at once.
    Goods* next = At({4, 3});
    ASSERT_NE(next, nullptr);
    Drag(next, {1, 4});
    EXPECT_EQ(IdAt({1, 4}), "EP_A1");
    EXPECT_EQ(At({1, 4}), next);

    // So is a merge result: a third EP_A1 onto the pair on (0,4) and (1,4), dropped on (1,4).
    Settle();
    Goods* third = Put("EP_A1", {3, 3});
    Settle();
    Drag(third, {1, 4});
    Settle();
    EXPECT_EQ(IdAt({1, 4}), "EP_A2");
    EXPECT_EQ(IdAt({0, 4}), "");
    EXPECT_TRUE(IsFree({0, 4}));
    EXPECT_TRUE(ClosedButFree().empty());
}

} // namespace
