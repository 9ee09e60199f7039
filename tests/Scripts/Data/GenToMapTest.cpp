// Drops put on the board around the item that yields them, on the small fixture board.
#include "Support/BoardFixture.h"
#include "Support/Occupancy.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/EMgrConvert.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"

#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;
using GenList = GenUtil::GenList;
using Placed = std::vector<std::pair<std::string, std::string>>; // cell key, goods id

namespace {

// The first island's free cells are (0,2) and (3..4, 1..3). Each test puts a chest on (4,1) and
// blocks (4,2), so that the free cells nearest the chest come in one order: (3,1), (3,2), (4,3),
// (3,3), then (0,2) far away.
class GenToMapTest : public TestSupport::BoardFixture {
protected:
    Goods* chest = nullptr;
    Engine::Ref<Goods> blocker;

    void SetUp() override {
        BoardFixture::SetUp();
        Fresh();
    }

    void TearDown() override {
        Unsubscribe();
        BoardFixture::TearDown();
    }

    // A new board, with the chest and the blocker.
    void Fresh() {
        Unsubscribe();
        DesignTables t = SmallDesign();
        // A fragment of NPC_A1 that turns into EP_A2 once NPC_A1 is owned.
        DGoodsItem fragment = DesignRows::Row("NPC_F1", DGoodsType::NPC, "A", 1);
        for (const DGoodsItem& row : t.XlsGoods.Goods)
            if (row.id == "NPC_A1") fragment.next = row.index;
        fragment.ultimate = "NPC_A1";
        fragment.Template = "Moj";
        DesignRows::Append(t.XlsGoods, fragment);
        t.XlsShare.Converts = {{DGoodsType::NPC, 1, "EP_A2", 1}};
        // The islet opens its cells as goods come to be owned; here it asks for goods no drop brings,
        // so the free cells stay the first island's.
        for (DMapTile& tile : t.XlsMap.Islet.tiles) tile.goods = "GA_A1";
        BuildBoard(std::move(t));
        Engine::SceneObject::Create("EMgrConvert")->AddComponent<EMgrConvert>();
        chest = Stay("BOX_A1", "4,1");
        blocker = Stay("EP_A2", "4,2");
        thrown.clear();
        lacks = 0;
        m_Throw = EvMoject::Ins().OnMojectThrow.Add([this](Goods* g) { thrown.emplace_back(g); });
        m_Lack = EvIsland::Ins().OnLackOfTile.Add([this] { ++lacks; });
        Engine::Log::ClearCaptured();
    }

    // The hubs outlive the test; these handlers must not.
    void Unsubscribe() {
        EvMoject::Ins().OnMojectThrow.Remove(m_Throw);
        EvIsland::Ins().OnLackOfTile.Remove(m_Lack);
        m_Throw = m_Lack = Engine::EventToken();
    }

    static const DGoodsItem& RowOf(const std::string& id) { return *ResFunc::Ins().GoodsById(id); }

    static Goods* Stay(const std::string& id, const std::string& key) {
        Goods* g = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, RowOf(id), key);
        EXPECT_NE(g, nullptr) << id << " on " << key;
        return g;
    }

    static int Owned(const std::string& id) {
        const DGoodsItem& row = RowOf(id);
        const auto* ids = OwnMapMajor::Ins().Goods.Owned.Find(row.type);
        const int32_t* n = ids ? ids->Find(id) : nullptr;
        return n ? *n : 0;
    }

    // What the thrown items stand on, in the order they were thrown.
    Placed Landed() const {
        Placed out;
        for (const Engine::Ref<Goods>& g : thrown) {
            if (!g) continue;
            const Engine::Ref<Goods>* at = map->items.Find(g->Coord());
            out.emplace_back(at && at->Get() == g.Get() ? g->Coord() : "(off the board)", g->Data().id);
        }
        return out;
    }

    std::vector<std::pair<std::string, std::string>> Board() const {
        std::vector<std::pair<std::string, std::string>> out;
        for (const auto& [key, g] : map->items) out.emplace_back(key, g ? g->Data().id : "(gone)");
        return out;
    }

    void ExpectSoundBoard() const {
        EXPECT_EQ(TestSupport::OccupancyFaults(*map), std::vector<std::string>());
    }

    std::vector<Engine::Ref<Goods>> thrown;
    int lacks = 0;

private:
    Engine::EventToken m_Throw, m_Lack;
};

TEST_F(GenToMapTest, DropsGoOnTheNearestFreeCellsAndCountByTheRowBuilt) {
    struct Case {
        const char* name;
        GenList drops;
        bool isRemove;
        bool scribble; // a throw handler runs a search of its own, which rewrites the shared list
        Placed expected;
        std::vector<std::pair<std::string, int>> owned; // change of the owned count
        const char* logged;
    };
    const Case cases[] = {
        {"removing: the first drop takes the chest's cell",
         {{"EP_A1", 2}, {"EP_A2", 1}}, true, false,
         {{"4,1", "EP_A1"}, {"3,1", "EP_A1"}, {"3,2", "EP_A2"}}, {{"EP_A1", 2}, {"EP_A2", 1}}, nullptr},
        {"the same while handlers search",
         {{"EP_A1", 2}, {"EP_A2", 1}}, true, true,
         {{"4,1", "EP_A1"}, {"3,1", "EP_A1"}, {"3,2", "EP_A2"}}, {{"EP_A1", 2}, {"EP_A2", 1}}, nullptr},
        {"a missing row is skipped; the next entry takes the chest's cell",
         {{"NO_SUCH", 1}, {"EP_A1", 1}, {"EP_A2", 1}}, true, false,
         {{"4,1", "EP_A1"}, {"3,1", "EP_A2"}}, {{"EP_A1", 1}, {"EP_A2", 1}}, "GenToMap GoodsId NO_SUCH"},
        {"keeping the chest: units to build and products are not counted",
         {{"HOME_A1", 1}, {"PRODUCT_A1", 2}, {"EP_A1", 1}}, false, false,
         {{"3,1", "HOME_A1"}, {"3,2", "PRODUCT_A1"}, {"4,3", "PRODUCT_A1"}, {"3,3", "EP_A1"}},
         {{"HOME_A1", 0}, {"PRODUCT_A1", 0}, {"EP_A1", 1}}, nullptr},
        {"a fragment built as its conversion counts as that",
         {{"NPC_F1", 2}}, false, false, {{"3,1", "EP_A2"}, {"3,2", "EP_A2"}}, {{"NPC_F1", 0}, {"EP_A2", 2}},
         nullptr},
        {"a count of zero builds nothing, and the chest's cell stays free",
         {{"EP_A1", 0}, {"EP_A2", 1}}, true, false, {{"3,1", "EP_A2"}}, {{"EP_A1", 0}, {"EP_A2", 1}}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fresh();
        if (std::string(c.name).find("fragment") != std::string::npos)
            OwnMapMajor::Ins().Goods.OwnGoodsAdd(&RowOf("NPC_A1"), 1);
        Engine::EventToken scribbler;
        if (c.scribble)
            scribbler = EvMoject::Ins().OnMojectThrow.Add([](Goods*) { GMapGrid::GridReapGet("0,2", 1); });
        std::vector<std::pair<std::string, int>> before;
        for (const auto& [id, n] : c.owned) before.emplace_back(id, Owned(id));
        Engine::Ref<Goods> trigger(chest);

        EXPECT_TRUE(GenUtil::Ins().GenToMap(chest, c.drops, c.isRemove));
        EXPECT_EQ(Landed(), c.expected);
        for (const Engine::Ref<Goods>& g : thrown) EXPECT_EQ(g->Origin(), Goods::GenBy::Box);
        for (size_t i = 0; i < c.owned.size(); ++i)
            EXPECT_EQ(Owned(c.owned[i].first) - before[i].second, c.owned[i].second) << c.owned[i].first;
        if (c.logged) {
            EXPECT_TRUE(Engine::Log::CapturedError(c.logged));
        }
        EvMoject::Ins().OnMojectThrow.Remove(scribbler);

        StepSeconds(1.f); // the throws land
        EXPECT_EQ(Landed(), c.expected);
        ExpectSoundBoard();
        EXPECT_EQ(static_cast<bool>(trigger), !c.isRemove);
        if (!c.isRemove) {
            EXPECT_EQ(map->items.At("4,1").Get(), trigger.Get());
        }
        EXPECT_EQ(lacks, 0);
    }
}

TEST_F(GenToMapTest, TheOriginComesFromTheTriggersKind) {
    // Design items of the first island, and the chest and a mine built here.
    GWoldGameAR::MojTileRemove(blocker.Get());
    blocker->DeSpawn();
    ASSERT_NE(Stay("RE_A1", "4,2"), nullptr); // on (4,2), (4,3), (3,2), (3,3)
    struct Case {
        std::string key;
        Goods::GenBy origin;
    };
    const Case cases[] = {
        {"2,1", Goods::GenBy::Gather}, // HOME_A1
        {"2,2", Goods::GenBy::Gather}, // the castle HOME_A5
        {"0,3", Goods::GenBy::Gather}, // GA_A1
        {"3,3", Goods::GenBy::Gather}, // RE_A1
        {"4,1", Goods::GenBy::Box},    // BOX_A1
        {"1,1", Goods::GenBy::Reap},   // PRODUCT_A1
        {"0,1", Goods::GenBy::Reap},   // EP_A1
    };
    for (const Case& c : cases) {
        thrown.clear();
        Goods* trigger = map->items.At(c.key).Get();
        ASSERT_TRUE(GenUtil::Ins().GenToMap(trigger, {{"EP_A1", 1}}, false)) << c.key;
        ASSERT_EQ(thrown.size(), 1u) << c.key;
        EXPECT_EQ(thrown[0]->Origin(), c.origin) << trigger->Data().id;
        GWoldGameAR::MojTileRemove(thrown[0].Get());
        thrown[0]->DeSpawn();
        Step();
    }
}

TEST_F(GenToMapTest, DropsThatDoNotFitChangeNothingAndLeaveTheListToTheCaller) {
    // Five free cells: (3,1), (3,2), (3,3), (4,3), (0,2), and whatever the islet has open.
    const int open = GWoldGameAR::OpenCellCount();
    ASSERT_GE(open, 5);
    Goods* other = map->items.At("0,1").Get();

    // A first collection takes all but two; a second one of three in the same frame is refused whole.
    EXPECT_TRUE(GenUtil::Ins().GenToMap(chest, {{"EP_A1", open - 2}}, false));
    const auto board = Board();
    const std::vector<std::string> empties = map->empties.Keys();
    const int owned = Owned("EP_A2");
    EXPECT_FALSE(GenUtil::Ins().GenToMap(other, {{"EP_A2", 2}, {"EP_A1", 0}}, false));
    EXPECT_EQ(lacks, 1);
    EXPECT_EQ(Board(), board);
    EXPECT_EQ(map->empties.Keys(), empties);
    EXPECT_EQ(Owned("EP_A2"), owned);

    // Leaving its cell, the trigger makes room for one more.
    EXPECT_FALSE(GenUtil::Ins().GenToMap(other, {{"EP_A2", 4}}, true));
    EXPECT_EQ(lacks, 2);
    Step();
    ASSERT_EQ(map->items.At("0,1").Get(), other) << "a refused collection keeps its trigger";
    thrown.clear();
    EXPECT_TRUE(GenUtil::Ins().GenToMap(other, {{"EP_A2", 3}}, true));
    EXPECT_EQ(thrown.size(), 3u);
    EXPECT_EQ(lacks, 2);
    EXPECT_EQ(GWoldGameAR::OpenCellCount(), 0);
    Step();
    ExpectSoundBoard();
}

TEST_F(GenToMapTest, CellsHeldForADraggedItemAreNotCounted) {
    const int open = GWoldGameAR::OpenCellCount();
    // Lifted off its cell by a drag: the cell is free, but held for it.
    Goods* lifted = blocker.Get();
    GWoldGameAR::MojTileRemove(lifted);
    GWoldGameAR::HoldCells(lifted);
    ASSERT_TRUE(map->empties.Contains("4,2"));
    EXPECT_FALSE(GenUtil::Ins().GenToMap(chest, {{"EP_A1", open + 1}}, false));
    EXPECT_EQ(lacks, 1);
    EXPECT_TRUE(GenUtil::Ins().GenToMap(chest, {{"EP_A1", open}}, false));
    for (const Engine::Ref<Goods>& g : thrown) EXPECT_NE(g->Coord(), "4,2");
    EXPECT_FALSE(GWoldGameAR::IsCellOpen("4,2"));
    ExpectSoundBoard();
}

TEST_F(GenToMapTest, ARemovedTriggerDespawnedRemovedAndReadAgainInTheSameFrameIsHarmless) {
    Engine::Ref<Goods> trigger(chest);
    ASSERT_TRUE(GenUtil::Ins().GenToMap(chest, {{"EP_A1", 2}}, true));
    // What a caller may still do with its item before the frame ends.
    chest->DeSpawn();
    GWoldGameAR::MojTileRemove(chest);
    const Engine::Vector3 where = chest->Position();
    (void)where;
    EXPECT_EQ(Landed(), (Placed{{"4,1", "EP_A1"}, {"3,1", "EP_A1"}}));
    Step();
    EXPECT_FALSE(trigger);
    StepSeconds(1.f);
    EXPECT_EQ(Landed(), (Placed{{"4,1", "EP_A1"}, {"3,1", "EP_A1"}}));
    EXPECT_FALSE(map->empties.Contains("4,1"));
    ExpectSoundBoard();
}

} // namespace
