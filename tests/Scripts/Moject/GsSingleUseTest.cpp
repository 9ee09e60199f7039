// One-tap items on the small fixture board: reward items, the battery and cooking equipment.
#include "Support/BoardFixture.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/GsBox.h"
#include "Scripts/Moject/GsEPAward.h"
#include "Scripts/Moject/GsEQCook.h"
#include "Scripts/Moject/GsExEnergy.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <map>
#include <string>
#include <vector>

using namespace Tidewold;

namespace {

// Free on the small board: (0,2) and (3..4, 1..3). The items under test stand on (3,1).
class GsSingleUseTest : public TestSupport::BoardFixture {
protected:
    static constexpr Cell kAt{3, 1};
    int lackOfTile = 0;
    int eqAwards = 0;

    // The small design plus the items under test. EP_B1 pays five gems, while EP_B2 keeps the
    // default award and so has no amount to pay. The recipe passed in becomes what EQ_A1 throws.
    static DesignTables Design(std::vector<DMakeItem> recipe) {
        DesignTables t = SmallDesign();
        DGoodsItem gem = DesignRows::Row("EP_B1", DGoodsType::EP, "B", 1);
        gem.award = {DReward::Type::Gem, 5, ""};
        DGoodsItem none = DesignRows::Row("EP_B2", DGoodsType::EP, "B", 2);
        DGoodsItem battery = DesignRows::Row("EX_A1", DGoodsType::EX, "A", 1);
        DGoodsItem cook = DesignRows::Row("EQ_A1", DGoodsType::EQ, "A", 1);
        // The template must be set before the append, which puts the row into the table.
        for (DGoodsItem* r : {&gem, &none, &battery, &cook}) {
            r->Template = "Moj";
            DesignRows::Append(t.XlsGoods, *r);
        }
        DMakeInfo made;
        made.Target = "EQ_A1";
        made.Awards = std::move(recipe);
        t.XlsGoods.NpcMade = {made};
        // The chest yields two to four EP_A1 and one EP_A2.
        t.XlsGen.Box = {{"BOX_A1", {{"EP_A1", {2, 4}}, {"EP_A2", {1, 1}}}}};
        return t;
    }

    // Builds a new board and may run several times in one test. The counters return to zero and
    // the listeners belong to the new map, which lets the recipe test expect counts of one in each
    // row.
    void Build(std::vector<DMakeItem> recipe = {}) {
        BuildBoard(Design(std::move(recipe)));
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        lackOfTile = eqAwards = 0;
        EvIsland::Ins().OnLackOfTile.Add(map, [this] { ++lackOfTile; });
        EvMoject::Ins().OnEQAward.Add(map, [this](GsEQCook*) { ++eqAwards; });
        Step();
    }

    // Long enough for every appear and throw to end.
    void Settle() { StepSeconds(1.f); }

    // Items placed here have the origin Map, so Built() can tell them from what a cook or a box
    // throws. The id must be in the design, because the row found is dereferenced.
    Goods* Put(const std::string& id, Cell c) {
        Goods* g = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *ResFunc::Ins().GoodsById(id), Key(c.x, c.y));
        EXPECT_NE(g, nullptr) << id;
        return g;
    }
    // Null both for a cell without an entry and for an entry whose item is gone.
    Goods* At(Cell c) const {
        const Engine::Ref<Goods>* found = map->items.Find(Key(c.x, c.y));
        return found ? found->Get() : nullptr;
    }
    // Goods id -> cells holding it, for items of the given origin.
    std::map<std::string, int> Built(Goods::GenBy origin) const {
        std::map<std::string, int> n;
        // Counts cells, so an item covering several cells would add one for each of them.
        for (const auto& [key, item] : map->items)
            if (item && item->Origin() == origin) n[item->Data().id] += 1;
        return n;
    }
    // Looks things up with Find on both levels, so asking creates no entry and an id not yet owned
    // gives 0. The id must be a known row.
    int Owned(const std::string& id) const {
        const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
        const auto* byType = OwnMapMajor::Ins().Goods.Owned.Find(row->type);
        const int* n = byType ? byType->Find(id) : nullptr;
        return n ? *n : 0;
    }
};

TEST_F(GsSingleUseTest, ARewardItemPaysItsRewardOnceAndOneWithoutAnAmountIgnoresTaps) {
    Build();
    // Held by Ref because the item is destroyed during the test; the Ref then tests false where a
    // plain pointer would dangle.
    Engine::Ref<Goods> gem(Put("EP_B1", kAt));
    Engine::Ref<Goods> none(Put("EP_B2", {4, 1}));
    Settle();
    const int gems = OwnProfile::Ins().Gem;

    none->OnTapClick();
    EXPECT_EQ(At({4, 1}), none.Get());
    EXPECT_FALSE(none->IsRemoved());

    // Two taps in the same frame, before the item has left the board. The second must pay nothing:
    // gems rise by 5, not 10, and the item is counted as owned once.
    gem->OnTapClick();
    gem->OnTapClick();
    StepSeconds(2.f);
    EXPECT_FALSE(gem);
    EXPECT_EQ(At(kAt), nullptr);
    EXPECT_TRUE(map->empties.Contains(Key(kAt.x, kAt.y)));
    EXPECT_EQ(OwnProfile::Ins().Gem, gems + 5);
    EXPECT_EQ(Owned("EP_B1"), 1);
}

TEST_F(GsSingleUseTest, TheBatterySetsHalfAnHourOfInfiniteEnergyAndLeaves) {
    Build();
    // Some time is already running, so the final check tells setting from adding: adding would
    // leave 600 s more than InfiniteSeconds.
    OwnMapMajor::Ins().Active.Infinite = 600;
    Engine::Ref<Goods> battery(Put("EX_A1", kAt));
    Settle();
    EXPECT_FALSE(battery->CanMerge());
    battery->OnTapClick();
    // One frame is enough; the battery throws nothing, so there is no flight to wait for.
    Step();
    EXPECT_FALSE(battery);
    EXPECT_EQ(At(kAt), nullptr);
    EXPECT_TRUE(map->empties.Contains(Key(kAt.x, kAt.y)));
    EXPECT_EQ(OwnMapMajor::Ins().Active.Infinite, GsExEnergy::InfiniteSeconds);
}

TEST_F(GsSingleUseTest, ACookThrowsItsWholeRecipeFromItsOwnCellAndReportsTheSums) {
    struct Row {
        const char* name;
        std::vector<DMakeItem> recipe;
        std::map<std::string, int> built;
        const char* reported;
    };
    // Five items fit the seven free cells. Goods listed twice are reported as one sum, 3 + 2 = 5,
    // and an entry with a count of 0 is neither thrown nor named in the report.
    const Row rows[] = {
        {"two goods", {{"EP_A1", 3}, {"EP_A2", 2}}, {{"EP_A1", 3}, {"EP_A2", 2}}, "OnGAMiningGen EP_A1:3 EP_A2:2"},
        {"one goods listed twice", {{"EP_A1", 3}, {"EP_A1", 2}}, {{"EP_A1", 5}}, "OnGAMiningGen EP_A1:5"},
        {"a count of none", {{"EP_A2", 0}, {"EP_A1", 1}}, {{"EP_A1", 1}}, "OnGAMiningGen EP_A1:1"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Build(r.recipe);
        Engine::Ref<Goods> cook(Put("EQ_A1", kAt));
        Settle();
        // Cleared after the appear has settled, so the report found below comes from this tap.
        Engine::Log::ClearCaptured();
        cook->OnTapClick();
        Settle();
        EXPECT_FALSE(cook);
        EXPECT_EQ(Built(Goods::GenBy::NpcEQ), r.built);
        ASSERT_NE(At(kAt), nullptr);
        // The cook's own cell is given up first and takes the first item thrown. In the last row
        // the leading entry has a count of 0, so EP_A1 lands there instead.
        EXPECT_EQ(At(kAt)->Data().id, r.recipe.front().Count > 0 ? r.recipe.front().Goods : "EP_A1");
        EXPECT_EQ(At(kAt)->Origin(), Goods::GenBy::NpcEQ);
        EXPECT_TRUE(Engine::Log::CapturedContains(r.reported));
        EXPECT_EQ(Owned("EQ_A1"), 1);
        EXPECT_EQ(eqAwards, 1);
        EXPECT_EQ(lackOfTile, 0);
    }
}

TEST_F(GsSingleUseTest, ACookShortOfCellsReportsTheLackAndChangesNothing) {
    // Seven cells are free with the cook's own; the recipe needs eight.
    Build({{"EP_A1", 5}, {"EP_A2", 3}});
    Engine::Ref<Goods> cook(Put("EQ_A1", kAt));
    Settle();
    // The save's time stamp moves with the clock; the rest must not change.
    auto board = [] {
        OwnMapMajor::Ins().Save();
        // A copy, so that erasing the time stamp leaves the saved tree itself as it was.
        Json tree = OwnMapMajor::Ins().JsonData;
        tree.erase("Timestamp");
        return tree.dump();
    };
    const std::string before = board();
    cook->OnTapClick();
    Settle();
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_EQ(eqAwards, 0);
    ASSERT_TRUE(cook);
    EXPECT_EQ(At(kAt), cook.Get());
    EXPECT_TRUE(Built(Goods::GenBy::NpcEQ).empty());
    // The whole save is compared, which also covers what the other checks don't name, such as
    // owned counts: a refused cook must not be half carried out.
    EXPECT_EQ(board(), before);

    // A freed cell lets the next tap cook.
    GWoldGameAR::MojTileRemove(At({0, 1}));
    // With (0,1) freed there are eight cells including the cook's own, exactly what 5 + 3 items
    // need.
    cook->OnTapClick();
    Settle();
    EXPECT_FALSE(cook);
    EXPECT_EQ(Built(Goods::GenBy::NpcEQ), (std::map<std::string, int>{{"EP_A1", 5}, {"EP_A2", 3}}));
}

TEST_F(GsSingleUseTest, ABoxShortOfCellsKeepsItsRollAndOpensWithItOnceCellsAreFree) {
    Build();
    // Six cells stay free beside the box's own: fill all but one.
    for (Cell c : {Cell{4, 1}, Cell{0, 2}, Cell{3, 2}, Cell{4, 2}, Cell{3, 3}})
        Put("PRODUCT_A1", c);
    Engine::Ref<GsBox> box(dynamic_cast<GsBox*>(Put("BOX_A1", kAt)));
    ASSERT_TRUE(box);
    Settle();
    Engine::Log::ClearCaptured();
    // Two cells are available, the box's own and (4,3). The smallest roll is 2 + 1 = 3 drops, so
    // the box falls short whatever it rolls.
    box->OnBtnAward();
    Settle();
    ASSERT_TRUE(box);
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_EQ(At(kAt), box.Get());
    // Copied by value, because the box is destroyed by the second attempt and the thrown items are
    // compared with this roll afterwards.
    const GenUtil::GenList rolled = box->m_GenAwards;
    ASSERT_EQ(rolled.Keys(), (std::vector<std::string>{"EP_A1", "EP_A2"}));
    EXPECT_EQ(box->m_GenTotal, rolled.At("EP_A1") + 1);

    // The next attempt throws the same roll, the first drop onto the box's cell.
    for (Cell c : {Cell{4, 1}, Cell{0, 2}, Cell{3, 2}, Cell{4, 2}, Cell{3, 3}})
        GWoldGameAR::MojTileRemove(At(c));
    // Seven cells are open now, enough for the largest roll of 4 + 1 = 5. Throwing exactly the
    // stored counts shows that a refused attempt is no way to roll again.
    box->OnBtnAward();
    // The box is gone by 0.7 s, but the quest hears of the opening later, between 0.7 s and 0.9 s
    // after the tap.
    StepSeconds(0.7f);
    EXPECT_FALSE(box);
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_FALSE(Engine::Log::CapturedContains("GWoldQuest.OnBoxOpen"));
    StepSeconds(0.2f);
    EXPECT_TRUE(Engine::Log::CapturedContains("GWoldQuest.OnBoxOpen BOX_A1"));
    ASSERT_NE(At(kAt), nullptr);
    EXPECT_EQ(At(kAt)->Data().id, "EP_A1");
    EXPECT_EQ(Built(Goods::GenBy::Box), (std::map<std::string, int>{{"EP_A1", rolled.At("EP_A1")}, {"EP_A2", 1}}));
}

} // namespace
