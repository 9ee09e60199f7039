/*
 * Checks the lookups over the design tables: ids to goods rows, tasks to icon names, minutes to
 * gem prices, and the exceptions thrown for unknown keys. The fixture puts a ResDesign into the
 * scene before each test, and the lookups find it through the shared Ins handles, not through the
 * pointer the tests hold. Tests that need known rows call UseFixture, which swaps in small
 * hand-made tables; others read what the component loaded from the assets. MapMajorLoad has to
 * follow each change of tables, because lookups by id go through indexes built there.
 */
#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Design/Utility/ResWord.h"
#include "Support/EngineTest.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"

using namespace Tidewold;
using DesignRows::Append;
using DesignRows::Row;

namespace {

class ResFuncTest : public TestSupport::EngineTest {
protected:
    // Borrowed from the scene object that carries it; not to be used once a test has destroyed
    // that object.
    ResDesign* design = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        design = Engine::SceneObject::Create("Design")->AddComponent<ResDesign>();
    }

    // A few rows of every kind the lookups below read.
    void UseFixture() {
        DesignTables t;
        Append(t.XlsGoods, Row("NPC_A1", DGoodsType::NPC, "A", 1, 1));
        Append(t.XlsGoods, Row("NPC_A2", DGoodsType::NPC, "A", 2, 0));
        Append(t.XlsGoods, Row("NPC_Z1", DGoodsType::NPC, "Z", 1, 0));
        DGoodsItem coin = Row("EP_B1", DGoodsType::EP, "B", 1);
        coin.award = {DReward::Type::Coin, 10, ""};
        Append(t.XlsGoods, coin);
        // Levels count from 1 here while LevelByLvl counts from 0, so LevelByLvl(0) is the first
        // row and LevelByLvl(3) is already past the last.
        t.XlsShare.Levels = {{1, 0, {}}, {2, 50, {}}, {3, 150, {}}};
        // Each pair is a lower bound in minutes and its price: 9 minutes still cost 2 gems, 10
        // cost 6, and from 60 upwards the price stays at 20.
        t.XlsShare.Accelerate = {{1, 2}, {10, 6}, {60, 20}};
        t.AssetMap.taskIcon.Put("1008", "task_mining");
        // NPC_Z1 is left out on purpose, so that TaskIcons can tell a missing picture from a
        // fallback to the goods icon.
        t.AssetMap.npcAchieve.Put("NPC_A2", "npc_book_A2");
        t.AssetShare.currency.Put(0, "icon_exp");
        t.AssetShare.currency.Put(1, "icon_coin");
        t.XlsActive.ActiveTarget = {{1, 1, 10, 0, 0, {}, {}}};
        design->SetTables(std::move(t));
        // Must come after SetTables, or the lookups by id would not know the new rows.
        design->MapMajorLoad();
    }
};

TEST_F(ResFuncTest, TheDesignLoadsFromTheAssetsAndIndexesOnce) {
    ASSERT_EQ(ResDesign::Ins.Get(), design);
    design->MapMajorLoad();
    EXPECT_TRUE(design->isMajorLoadOk);
    EXPECT_EQ(design->IslandFirst().id, "Fog1_1");
    EXPECT_EQ(design->mapOffset(), Engine::Vector2Int(0, -1));
    EXPECT_FALSE(ResDesign::Audio().auMerge31.empty());
    EXPECT_EQ(ResFunc::Ins().GoodsById("BOX_HHH1")->type, DGoodsType::BOX);

    // A second load changes nothing: a row renamed since is not indexed again.
    DGoodsItem& first = design->XlsGoods.Goods[0];
    // Copied, because the next line overwrites the string in the row itself. The index keeps the
    // old key and still points at this same row.
    std::string oldId = first.id;
    first.id = "RENAMED";
    design->MapMajorLoad();
    EXPECT_EQ(ResFunc::Ins().GoodsById("RENAMED"), nullptr);
    EXPECT_EQ(ResFunc::Ins().GoodsById(oldId), &first);
}

TEST_F(ResFuncTest, LoadingTheAssetsAgainLeavesNoIndexIntoTheOldRows) {
    DesignTables t;
    DTaskItem task;
    // A marker id that must not occur in the shipped quests, or the final nullptr check would
    // fail; 999 plays the same part for the activity targets.
    task.id = 999001;
    t.XlsQuest.routine = {task};
    t.XlsActive.ActiveTarget = {{999, 1, 10, 0, 0, {}, {}}};
    design->SetTables(std::move(t));
    design->MapMajorLoad();
    // Proves that the marker was indexed at all; without this the nullptr after the reload would
    // show nothing.
    ASSERT_NE(design->XlsQuest.TaskById(999001), nullptr);

    // The quest and activity indexes are only ever added to: rows of the old tables must not stay
    // reachable through them once the lists are read anew.
    ASSERT_TRUE(design->LoadFromAssets());
    design->MapMajorLoad();
    EXPECT_EQ(design->XlsQuest.TaskById(999001), nullptr);
    EXPECT_FALSE(design->XlsActive.DicTarget.Contains(999));
    EXPECT_EQ(design->IslandFirst().id, "Fog1_1");
}

TEST_F(ResFuncTest, GemPriceOfTheMinutesLeft) {
    UseFixture();
    struct {
        int minute, gems;
    } cases[] = {{0, 0}, {1, 2}, {9, 2}, {10, 6}, {59, 6}, {60, 20}, {500, 20}};
    for (auto c : cases) EXPECT_EQ(ResFunc::Ins().GemsByMinute(c.minute), c.gems) << c.minute;
    // Seconds are cut down to whole minutes: 119 s count as 1 minute, and 59 s as 0 minutes, which
    // cost nothing.
    EXPECT_EQ(ResFunc::Ins().GemsBySecond(119), ResFunc::Ins().GemsByMinute(1));
    EXPECT_EQ(ResFunc::Ins().GemsBySecond(59), 0);
}

TEST_F(ResFuncTest, TaskIcons) {
    UseFixture();
    DTaskItem mining;
    mining.type = DTaskType::Mining;
    EXPECT_EQ(ResFunc::Ins().TaskIcon(mining), "task_mining");
    mining.type = DTaskType::Worker;
    EXPECT_EQ(ResFunc::Ins().TaskIcon(mining), ""); // no icon for the type

    DTaskItem npc;
    npc.item = "NPC_A2";
    EXPECT_EQ(ResFunc::Ins().TaskIcon(npc), "npc_book_A2");
    npc.item = "NPC_Z1"; // a finished NPC without a collection picture gives none, not its goods icon
    EXPECT_EQ(ResFunc::Ins().TaskIcon(npc), "");
    npc.item = "NPC_A1";
    EXPECT_EQ(ResFunc::Ins().TaskIcon(npc), "ico_NPC_A1");
    npc.item = "NOPE";
    EXPECT_THROW(ResFunc::Ins().TaskIcon(npc), std::out_of_range);
}

TEST_F(ResFuncTest, RowsIconsAndTheirErrors) {
    UseFixture();
    EXPECT_EQ(design->AssetMap.GetRewardIcon(DReward{DReward::Type::Item, 1, "EP_B1"}), "icon_exp");
    EXPECT_EQ(design->AssetMap.GetRewardIcon(DReward::Type::Coin), "icon_coin");
    EXPECT_EQ(&ResFunc::Ins().LevelByLvl(0), &design->XlsShare.LvlItem(1));
    EXPECT_THROW(ResFunc::Ins().LevelByLvl(3), std::out_of_range);
    EXPECT_EQ(ResFunc::Ins().AwardsById("EP_B1").num, 10);
    EXPECT_THROW(ResFunc::Ins().AwardsById("NOPE"), std::out_of_range);
    EXPECT_EQ(ResFunc::Ins().ActiveTarget(1).size(), 1u);
    EXPECT_THROW(ResFunc::Ins().ActiveTarget(2), std::out_of_range);
    // A missing role gives an empty string, unlike the missing rows above, which throw.
    EXPECT_EQ(design->AssetMap.NpcRoleById("NPC_A2"), "");

    EXPECT_EQ(ResWord::WordsTextIcon("EP_B1"), "ico_EP_B1");
    // The icon lookup for texts does not throw on an unknown id: it returns an empty string and
    // logs an error naming the id.
    EXPECT_EQ(ResWord::WordsTextIcon("NOPE"), "");
    EXPECT_TRUE(Engine::Log::CapturedError("NOPE"));
}

TEST_F(ResFuncTest, LookupsWithoutADesignAreErrors) {
    Engine::DestroyImmediate(design->GetObject());
    EXPECT_FALSE(ResDesign::Ins);
    // A missing design is told apart from a missing row: std::out_of_range does not derive from
    // std::runtime_error, so the exception for an unknown id would not pass here.
    EXPECT_THROW(ResFunc::Ins().GoodsById("EP_A1"), std::runtime_error);
}

} // namespace
