/*
 * Builds a whole board from a design and a save, then checks which item stands on which cell,
 * which cells are free and what the next save writes. Without saved islands the first one opens
 * with its design items; with them the saved items are restored, and entries that cannot stand
 * where they were saved are moved or dropped. The tests read the live board from the map's items
 * and empties and the stored one from the shared save model. They call ItemsSave or Save before
 * reading MapGoods, so that it holds the board as it now stands.
 */
#include "Support/BoardFixture.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class GMapMapBuildTest : public TestSupport::BoardFixture {
protected:
    // A reference into the shared model, so a test can also set saved state through it before the
    // map is built.
    static MMIsland& Saved() { return OwnMapMajor::Ins().Island; }

    // The saved board as the file has it: cell key -> goods id, in stored order.
    static std::vector<std::pair<std::string, std::string>> SavedIds() {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& entry : Saved().MapGoods)
            out.emplace_back(entry.first, entry.second.value("Id", ""));
        return out;
    }

    // Gives "" both for a key without an entry and for an entry whose item is null, so a missing
    // item shows up as a wrong id instead of a crash.
    std::string IdAt(const std::string& key) const {
        const Engine::Ref<Goods>* at = map->items.Find(key);
        return at && *at ? (*at)->Data().id : "";
    }
};

TEST_F(GMapMapBuildTest, ANewSaveOpensTheFirstIslandWithItsDesignItems) {
    BuildBoard(SmallDesign());

    const std::vector<std::pair<std::string, std::string>> placed = {
        {"0,1", "EP_A1"},   {"1,1", "PRODUCT_A1"}, {"2,1", "HOME_A1"}, {"2,2", "HOME_A5"},
        {"2,3", "HOME_A5"}, {"1,2", "HOME_A5"},    {"1,3", "HOME_A5"}, {"0,3", "GA_A1"}};
    // The size counts keys, not items: four single items and one castle under four keys make 8.
    // With the 7 free cells checked below, that covers the island's 15 cells.
    ASSERT_EQ(map->items.Size(), placed.size());
    for (const auto& [key, id] : placed) {
        EXPECT_EQ(IdAt(key), id) << key;
        // Opened silently, as if restored from the save.
        EXPECT_EQ(map->items.At(key)->Origin(), Goods::GenBy::Restore) << key;
    }
    // Equal ids would also fit four separate castles; the same pointer on two opposite corners of
    // the block shows there is one.
    EXPECT_EQ(map->items.At("2,2").Get(), map->items.At("1,3").Get());

    // An open island is stored as 2 and a preview one as 1. A locked island has no entry, which is
    // why Fog2_1 is not among the keys.
    EXPECT_EQ(Saved().MapFogs.Keys(), (std::vector<std::string>{"Fog1_1", "Fogep2"}));
    EXPECT_EQ(Saved().MapFogs.At("Fog1_1"), 2);
    EXPECT_EQ(Saved().MapFogs.At("Fogep2"), 1);
    EXPECT_TRUE(map->islands.At("Fog1_1")->IsUnlock());
    EXPECT_TRUE(map->islands.At("Fog2_1")->IsLocked());
    EXPECT_TRUE(map->islands.At("Fogep2")->IsPreview());

    // Produce and buildings are not counted as owned.
    const auto& owned = OwnMapMajor::Ins().Goods.Owned;
    EXPECT_EQ(owned.Keys(), (std::vector<DGoodsType>{DGoodsType::EP, DGoodsType::GA}));
    EXPECT_EQ(owned.At(DGoodsType::EP).At("EP_A1"), 1);
    EXPECT_EQ(owned.At(DGoodsType::GA).At("GA_A1"), 1);

    // The first island's cells without items; nothing of the preview island or the closed islet.
    EXPECT_EQ(map->empties.Keys(),
              (std::vector<std::string>{"3,1", "4,1", "0,2", "3,2", "4,2", "3,3", "4,3"}));

    // The design items start as the design places them.
    map->ItemsSave();
    EXPECT_EQ(Saved().MapGoods.At("2,1"), (Json{{"Id", "HOME_A1"}, {"Status", 2}}));
    // A gathering point takes its uses from its id; the tile's count is for fixed points only.
    EXPECT_EQ(Saved().MapGoods.At("0,3"), (Json{{"Id", "GA_A1"}, {"Status", 0}, {"Remain", 2}}));
    EXPECT_EQ(Saved().MapGoods.At("1,1"), (Json{{"Id", "PRODUCT_A1"}}));
}

TEST_F(GMapMapBuildTest, ASavedBoardComesBackTheSame) {
    // Every item writes back the keys it was saved with.
    const Json mapGoods = {{"0,1", {{"Id", "EP_A1"}}},
                           {"2,2", {{"Id", "HOME_A5"}, {"Status", 1}, {"GAExp", 0}, {"Unit", {1, 1, 0, 0}}}},
                           {"3,1", {{"Id", "BOX_A1"}}},
                           {"4,3", {{"Id", "EP_A2"}}}};
    // The islands are saved as already opened, so no design items are added and the board holds
    // just these four.
    WriteSave(Json{{"Island", {{"MapFogs", {{"Fog1_1", 2}, {"Fogep2", 1}}}, {"MapGoods", mapGoods}}}});
    LoadBoardScene(SmallDesign());
    // The scene is loaded but the map is not built yet, so Build starts from the state set here.
    Saved().Camera = {1250, -3500};
    Saved().Interactions = {"AAQuest", "工人"};
    MMIsland::DAirship ship;
    ship.Goods.Put("EP_A1", 2);
    ship.Goods.Put("NO_SUCH_GOODS", 1);
    ship.Position = {1500, -2000};
    Saved().Airships.push_back(ship);
    map->Build();
    OwnMapMajor::Ins().Save();
    const Json first = OwnMapMajor::Ins().JsonData["Island"];
    // Comparing the dumped text makes the order of the cells, and of the keys inside each entry,
    // part of the check.
    EXPECT_EQ(first["MapGoods"].dump(), mapGoods.dump());

    // The first save was compared with the input for MapGoods only. A second round, started from
    // that save, shows that the other parts do not drift either.
    SaveAndRebuild();
    OwnMapMajor::Ins().Save();
    const Json second = OwnMapMajor::Ins().JsonData["Island"];
    for (const char* part : {"MapGoods", "Camera", "Interactions", "Airships", "MapFogs", "Islet"})
        EXPECT_EQ(second[part].dump(), first[part].dump()) << part;

    // The castle stands under four keys and is saved once, under its anchor.
    for (const char* key : {"2,2", "2,3", "1,2", "1,3"})
        EXPECT_EQ(IdAt(key), "HOME_A5") << key;
    // One child for each item: the castle adds one object, not four.
    EXPECT_EQ(map->TranMoj->GetObject()->ChildCount(), 4);
    // Three single items and the castle's four keys take 7 of the 15 cells, which leaves these 8.
    EXPECT_EQ(map->empties.Keys(),
              (std::vector<std::string>{"1,1", "2,1", "4,1", "0,2", "3,2", "4,2", "0,3", "3,3"}));
    EXPECT_EQ(tran->TipCanvasWorld->GetComponentsInChildren<Airship>().size(), 1u);
}

TEST_F(GMapMapBuildTest, BrokenOrOverlappingEntriesAreDroppedOrMovedAndTheRestIsRestored) {
    const Json opened = {{"Fog1_1", 2}, {"Fogep2", 1}};
    struct Case {
        const char* name;
        Json mapFogs; // null: a new save, whose first island opens with its design items
        Json mapGoods;
        std::map<std::string, std::string> after; // cell -> goods id, as the next save writes them
        const char* logged;                       // the error line names this cell
    };
    // Where two saved entries collide, the earlier one keeps its cells and the later one moves. A
    // block reaches one cell left of its anchor and one row up in y, so the castle on (2,2) and a
    // block on (3,3) share (2,3); the second goes to (4,2). With (4,2) taken as well, seven cells
    // are still free, but no 2 x 2 block among them, so the item is dropped. Design items placed
    // by a first opening also win over a saved item.
    const Case cases[] = {
        {"unknown id",
         opened,
         {{"0,1", {{"Id", "EP_A2"}}}, {"0,2", {{"Id", "NO_SUCH"}}}},
         {{"0,1", "EP_A2"}},
         "0,2"},
        {"not an object", opened, {{"0,2", 5}, {"0,1", {{"Id", "EP_A2"}}}}, {{"0,1", "EP_A2"}}, "0,2"},
        {"no id", opened, {{"0,2", Json::object()}, {"0,1", {{"Id", "EP_A2"}}}}, {{"0,1", "EP_A2"}}, "0,2"},
        {"key of no tile",
         opened,
         {{"9,9", {{"Id", "EP_A1"}}}, {"0,1", {{"Id", "EP_A2"}}}},
         {{"0,1", "EP_A2"}},
         "9,9"},
        {"item under the castle's second key",
         opened,
         {{"2,2", {{"Id", "HOME_A5"}}}, {"1,3", {{"Id", "NPC_A1"}, {"Status", 0}, {"CoolD", 1800000000}, {"Produce", 1700000000}}}},
         {{"2,2", "HOME_A5"}, {"0,3", "NPC_A1"}},
         "1,3"},
        {"overlapping four-cell items",
         opened,
         {{"2,2", {{"Id", "HOME_A5"}}}, {"3,3", {{"Id", "RE_A1"}}}},
         {{"2,2", "HOME_A5"}, {"4,2", "RE_A1"}},
         "3,3"},
        {"no free block left",
         opened,
         {{"2,2", {{"Id", "HOME_A5"}}}, {"4,2", {{"Id", "RE_A1"}}}, {"3,3", {{"Id", "RE_A1"}}}},
         {{"2,2", "HOME_A5"}, {"4,2", "RE_A1"}},
         "3,3"},
        {"saved item on a first-unlock design cell",
         Json(),
         {{"0,1", {{"Id", "BOX_A1"}}}},
         {{"0,1", "EP_A1"},
          {"1,1", "PRODUCT_A1"},
          {"2,1", "HOME_A1"},
          {"2,2", "HOME_A5"},
          {"0,3", "GA_A1"},
          {"0,2", "BOX_A1"}},
         "0,1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json island = {{"MapGoods", c.mapGoods}};
        // The key is left out, not written as null, so that the case starts as a new save.
        if (!c.mapFogs.is_null()) island["MapFogs"] = c.mapFogs;
        WriteSave(Json{{"Island", island}});
        // Several cases in a row expect the same cell in the log, so an error left from the one
        // before would hide a missing one.
        Engine::Log::ClearCaptured();
        BuildBoard(SmallDesign());
        EXPECT_TRUE(Engine::Log::CapturedError(c.logged));

        OwnMapMajor::Ins().Save();
        std::map<std::string, std::string> after;
        for (const auto& [key, id] : SavedIds())
            after[key] = id;
        // The comparison uses the written save, where a four-cell item appears once under its
        // anchor. Cell order does not matter here, since the map sorts its keys.
        EXPECT_EQ(after, c.after);
        // A moved item keeps its saved state.
        if (c.after.count("0,3") && c.after.at("0,3") == "NPC_A1") {
            EXPECT_EQ(Saved().MapGoods.At("0,3"),
                      (Json{{"Id", "NPC_A1"}, {"Status", 0}, {"CoolD", 1800000000}, {"Produce", 1700000000}}));
        }
        // A restored or moved item must also take its cell out of the free table, or another item
        // could be put on it.
        for (const auto& [key, id] : c.after)
            EXPECT_FALSE(map->empties.Contains(key)) << key;
    }
}

} // namespace
