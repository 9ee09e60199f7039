#include "../Grid/BoardGridFixture.h"

#include "Engine/Core/Layers.h"
#include "Engine/Render/SortingLayer.h"

#include <stdexcept>
#include <string>
#include <vector>

using namespace Tidewold;
using BoardGrid::Cell;
using BoardGrid::Key;
using BoardGrid::TestGoods;
using Json = nlohmann::ordered_json;

namespace {

// A kind whose save object cannot be made.
class BrokenGoods : public TestGoods {
public:
    Json ToData() override { throw std::runtime_error("no save object"); }
};

class GMapMapTest : public BoardGrid::BoardGridTest {
protected:
    int emptyChanges = 0;

    // Open A (2 x 2), preview B, locked C (one row each), and an islet of four cells.
    void UseIslands() {
        DMapIslet islet;
        islet.id = "Islet1";
        for (int x = 0; x < 4; ++x)
            islet.tiles.push_back(BoardGrid::Tile("Islet1", {x, 6}));
        UseMap({BoardGrid::Island("Fog1_1", 0, 1, 1, 2), BoardGrid::Island("Fog2_1", 3, 1, 4, 1),
                BoardGrid::Island("Fogep2", 0, 4, 2, 4)},
               {8, 8}, islet);
        BuildIslands({GMapIsland::Status::Unlock, GMapIsland::Status::Half, GMapIsland::Status::Locked});
        EvIsland::Ins().OnTileEmptyChange.Add([this] { ++emptyChanges; });
    }

    MMIsland& Saved() { return OwnMapMajor::Ins().Island; }
};

TEST_F(GMapMapTest, TheLayerIdsAreLookedUpByNameAtWake) {
    EXPECT_EQ(GMapMap::SortLayerDefault, Engine::SortingLayer::Default);
    EXPECT_EQ(GMapMap::SortLayerGoods, Engine::SortingLayer::Goods);
    EXPECT_EQ(GMapMap::SortLayerHover, Engine::SortingLayer::Hover);
    EXPECT_EQ(GMapMap::SortLayerTouch, Engine::SortingLayer::Touch);
    EXPECT_EQ(GMapMap::SortLayerUI, Engine::SortingLayer::UI);
    EXPECT_EQ(GMapMap::LayerMaskUI, Engine::Layers::UI);
    EXPECT_EQ(GMapMap::LayerMaskTapMoject, Engine::Layers::TapMoject);
    EXPECT_EQ(GMapMap::Ins.Get(), map);
}

TEST_F(GMapMapTest, FreeCellsAreTheOpenLandWithoutItems) {
    UseIslands();
    BuildIslet(2);
    AddItem("EP_A1", {1, 1});
    AddItem("EP_A1", {1, 6});   // on an open islet cell
    AddItem("EP_A1", {3, 1});   // on the preview island
    map->empties.Put("7,7", 0); // stale: cleared by the refresh

    map->EmptiesRefresh();
    // The open island's cells in design order, then the open islet cells; no cell of the preview or
    // locked island, even without an item.
    EXPECT_EQ(EmptyKeys(), (std::vector<std::string>{"0,1", "0,2", "1,2", "0,6"}));
    EXPECT_EQ(emptyChanges, 1);

    // The islet's next cell opens, the item leaves its cell.
    static_cast<BoardGrid::TestIslet*>(map->islets.At("Islet1").Get())->Open(design->XlsMap.Islet, 3);
    map->items.Erase("1,1");
    map->EmptiesRefresh();
    EXPECT_EQ(EmptyKeys(), (std::vector<std::string>{"0,1", "1,1", "0,2", "1,2", "0,6", "2,6"}));
    EXPECT_EQ(emptyChanges, 2);
}

TEST_F(GMapMapTest, AnItemGoneBehindTheBoardsBackFreesItsCell) {
    UseIslands();
    AddItem("EP_A1", {0, 1});
    TestGoods* gone = AddItem("EP_A2", {1, 1});
    Engine::DestroyImmediate(gone->GetObject());

    map->EmptiesRefresh();
    EXPECT_FALSE(map->items.Contains("1,1"));
    EXPECT_EQ(EmptyKeys(), (std::vector<std::string>{"1,1", "0,2", "1,2"}));
    EXPECT_TRUE(Engine::Log::CapturedError("1,1"));

    // The save drops it too, and frees its cell.
    gone = AddItem("EP_A2", {0, 2});
    map->empties.Erase("0,2");
    Engine::DestroyImmediate(gone->GetObject());
    Engine::Log::ClearCaptured();
    map->ItemsSave();
    EXPECT_EQ(Saved().MapGoods.Keys(), std::vector<std::string>{"0,1"});
    EXPECT_FALSE(map->items.Contains("0,2"));
    EXPECT_TRUE(map->empties.Contains("0,2"));
    EXPECT_TRUE(Engine::Log::CapturedError("0,2"));
}

TEST_F(GMapMapTest, TheSaveWritesEveryItemOnceUnderItsOwnCell) {
    UseMap({BoardGrid::Island("Fog1_1", 0, 1, 5, 5)});
    BuildIslands({GMapIsland::Status::Unlock});
    Saved().MapGoods.Put("5,5", Json{{"Id", "LEFT_OVER"}});
    Saved().Camera = {1500, -2500};
    Saved().Interactions = {"AAQuest"};

    AddItem("EP_A1", {1, 1})->mark = 7;
    // A four-cell item stands under its block's four keys, anchored at (3,3).
    TestGoods* castle = AddItem("HOME_A1", {3, 3});
    castle->four = true;
    for (Cell c : GMapGrid::GridFourGet({3, 3}))
        map->items.Put(GMapGrid::KeyOf(c), castle);
    AddItem("EP_B1", {0, 5});

    map->ItemsSave();
    EXPECT_EQ(Saved().MapGoods.Keys(), (std::vector<std::string>{"1,1", "3,3", "0,5"}));
    EXPECT_EQ(Saved().MapGoods.At("1,1"), (Json{{"Id", "EP_A1"}, {"Mark", 7}}));
    EXPECT_EQ(Saved().MapGoods.At("3,3"), (Json{{"Id", "HOME_A1"}, {"Mark", 0}}));
    // The camera and the queued names are not the board's to write yet.
    EXPECT_EQ(Saved().Camera, Engine::Vector2(1500, -2500));
    EXPECT_EQ(Saved().Interactions, std::vector<std::string>{"AAQuest"});
    EXPECT_FALSE(Engine::Log::CapturedError("GMapMap"));
}

TEST_F(GMapMapTest, AnItemThatCannotBeSavedKeepsItsLastSaveObject) {
    UseMap({BoardGrid::Island("Fog1_1", 0, 1, 5, 5)});
    BuildIslands({GMapIsland::Status::Unlock});
    AddItem("EP_A1", {1, 1})->mark = 1;
    AddItem<BrokenGoods>("BOX_A1", {2, 2});
    AddItem<BrokenGoods>("BOX_A2", {3, 3}); // new since the last save
    AddItem("EP_B1", {4, 4})->mark = 4;
    Saved().MapGoods.Put("2,2", Json{{"Id", "BOX_A1"}, {"Remain", 3}});

    map->ItemsSave();
    EXPECT_EQ(Saved().MapGoods.Keys(), (std::vector<std::string>{"1,1", "2,2", "4,4"}));
    EXPECT_EQ(Saved().MapGoods.At("2,2"), (Json{{"Id", "BOX_A1"}, {"Remain", 3}}));
    EXPECT_EQ(Saved().MapGoods.At("4,4"), (Json{{"Id", "EP_B1"}, {"Mark", 4}}));
    EXPECT_EQ(Engine::Log::CapturedCount("no save object"), 2u);
    // Nothing on the board changed.
    EXPECT_EQ(map->items.Size(), 4u);
}

} // namespace
