/*
 * Checks how generation ids become goods: plain goods ids, picks from unlock lists, weighted
 * draws, names built from a grade, box contents, previews and the lantern video reward. A test
 * loads small design tables and then a new save tree, sets what the player owns or the level,
 * scripts the random source and compares the ids and counts that come back. Some tests also
 * compare the number of random draws, so an extra or a missing draw fails even when the goods are
 * right. Ids that cannot be resolved are checked through the captured log and through the
 * exceptions of the build calls.
 */
#include "Support/EngineTest.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;
using GenList = GenUtil::GenList;

namespace {

// The weight is fixed at 1, so unlock rows differ in their goods id and level alone.
XlsGoods::DUnlock Unlock(std::string goods, int level) {
    XlsGoods::DUnlock u;
    u.Goods = std::move(goods);
    u.Level = level;
    u.Weight = 1;
    return u;
}

using Entry = std::pair<std::string, int>;

// As a vector the list compares entry by entry, so a wrong order fails as well as a wrong count.
std::vector<Entry> Entries(const GenList& list) {
    return {list.begin(), list.end()};
}

// All goods of a draw weigh the same. In a draw of two, a scripted float of 0.1 therefore lands on
// the first and 0.7 or 0.9 on the second.
DGenID Draw(std::string id, std::vector<std::string> goods) {
    DGenID d;
    d.Id = std::move(id);
    for (std::string& g : goods) d.Weights.emplace_back(std::move(g), 1, 0);
    return d;
}

// The design tables with what the resolver reads, and a fresh save tree. The preview cache lives for
// the process, so every test previews chests of its own ids.
class GenUtilTest : public TestSupport::EngineTest {
protected:
    GenUtil& gen = GenUtil::Ins();

    void SetUp() override {
        EngineTest::SetUp();
        Load(Tables());
    }

    // May be called again inside a test: the component is created once and later calls swap its
    // tables. The save tree is loaded after the tables, so what it derives from design rows
    // matches the new ones.
    void Load(DesignTables tables) {
        if (!m_DesignObj) m_DesignObj = Engine::SceneObject::Create("Design");
        if (!m_Design) m_Design = m_DesignObj->AddComponent<ResDesign>();
        // Lowered before each load, so a second call starts from the same state as the first.
        m_Design->isMajorLoadOk = false;
        m_Design->SetTables(std::move(tables));
        m_Design->MapMajorLoad();
        EvMoject::Reset();
        OwnMapMajor::Load(); // no file: a new tree
        // Cleared last, so lines logged while loading are not taken for errors of the code under
        // test.
        Engine::Log::ClearCaptured();
    }

    static DesignTables Tables() {
        using DesignRows::Append;
        using DesignRows::Row;
        DesignTables t;
        // The grade is the letter behind "BOX_", at index 4: BOX_A1 gives A and BOX_HHH1 gives H.
        for (const char* id : {"BOX_HHH1", "BOX_A1", "BOX_X1"})
            Append(t.XlsGoods, Row(id, DGoodsType::BOX, id[4] == 'H' ? "H" : std::string(1, id[4]), 1));
        // PRODUCT_X3 gets grade A like the rest of this group. The cases that expect it take their
        // X from the chest's grade, not from this row.
        for (const char* id : {"PRODUCT_A1", "PRODUCT_A2", "PRODUCT_X3", "MARK_A1", "MARK_A2"})
            Append(t.XlsGoods, Row(id, id[0] == 'P' ? DGoodsType::PRODUCT : DGoodsType::MARK, "A", 1));
        Append(t.XlsGoods, Row("NPC_A1", DGoodsType::NPC, "A", 1));
        Append(t.XlsGoods, Row("NPC_B1", DGoodsType::NPC, "B", 1));
        Append(t.XlsGoods, Row("HOME_A5", DGoodsType::HOME, "A", 5));
        Append(t.XlsGoods, Row("HOME_B5", DGoodsType::HOME, "B", 5));
        Append(t.XlsGoods, Row("HOME_A1", DGoodsType::HOME, "A", 1));
        // Index 7 is the letter behind "EPHOME_", so the three rows get grades A, B and C.
        for (const char* id : {"EPHOME_A9", "EPHOME_B9", "EPHOME_C9"})
            Append(t.XlsGoods, Row(id, DGoodsType::EPHOME, std::string(1, id[7]), 9));
        Append(t.XlsGoods, Row("GRADELESS", DGoodsType::BOX, "", 1));
        // The order of this list and the next decides which row comes next. With nothing owned
        // NPC_LEVEL_4 takes its A from NPC_A1; once that is owned, it takes B from NPC_B1.
        t.XlsGoods.NpcRoles = {"NPC_A1", "NPC_B1"};
        t.XlsGoods.HomeCastles = {"HOME_A5", "HOME_B5"};
        t.XlsGoods.UnlockCropUnit = {Unlock("MARK_A1", 1), Unlock("MARK_A2", 1)};
        // PRODUCT_A2 opens at level 3, which the preview test uses. PRODUCT_A1 stands in two
        // unlock lists, yet the product list must show it once.
        t.XlsGoods.UnlockCropCereal = {Unlock("PRODUCT_A1", 1), Unlock("PRODUCT_A2", 3)};
        t.XlsGoods.UnlockCropCook = {Unlock("PRODUCT_A1", 1)};
        for (int i = 0; i < 8; ++i) t.XlsShare.Levels.push_back({i + 1, 10 * i * i, {}});
        // GEN_NESTED leads to another draw, GEN_EMPTY has nothing to draw and GEN_MIXED mixes
        // resolvable ids with an unknown one. They feed the failure and preview cases.
        t.XlsGen.GenIds = {Draw("GEN_ONE", {"PRODUCT_A1"}), Draw("GEN_TWO", {"PRODUCT_A1", "MARK_A2"}),
                           Draw("GEN_NESTED", {"GEN_ONE", "PRODUCT_A2"}), Draw("GEN_EMPTY", {}),
                           Draw("GEN_MIXED", {"PRODUCT_TYPE_3", "XYZ", "MARK_LIST", "BOX_X1"})};
        return t;
    }

    static const DGoodsItem* RowOf(const std::string& id) { return ResFunc::Ins().GoodsById(id); }

    // Replaces what the player owns. Clearing the map directly leaves the next castle and next
    // role of the previous case in place, so both are rebuilt at the end; otherwise graded ids
    // would follow the old state. Ids have to name rows of the loaded tables.
    static void Own(const std::vector<std::string>& ids) {
        MMGoods& goods = OwnMapMajor::Ins().Goods;
        goods.Owned.Clear();
        for (const std::string& id : ids) goods.OwnGoodsAdd(RowOf(id), 1);
        goods.HomeCastleNextBuild();
        goods.NpcRoleNextBuild();
    }

    // The chest row is made on the spot instead of being looked up, so a case can choose any
    // grade, even an empty one or one of two letters.
    static DGoodsItem Trigger(std::string id, std::string grade) {
        return DesignRows::Row(std::move(id), DGoodsType::BOX, std::move(grade), 1);
    }

private:
    Engine::SceneObject* m_DesignObj = nullptr;
    ResDesign* m_Design = nullptr;
};

// Resolved ids need not be rows of the tables: NPC_A4 and BOX_B3 are composed from a prefix, a
// grade letter and the number in the id.
TEST_F(GenUtilTest, GenerationIdsResolveByTheirForm) {
    const DGoodsItem gradeXB = Trigger("BOX_T", "XB");
    const DGoodsItem noGrade = Trigger("BOX_T", "");
    struct Case {
        const char* id;
        const DGoodsItem* trigger;
        std::vector<std::string> owned;
        std::vector<int> ints; // scripted list picks
        std::optional<std::string> expected;
        bool logged = false; // an error line names the id
    };
    // Grade XB gives PRODUCT_X3, so its first letter counts. With HOME_A5 owned the next castle is
    // HOME_B5, hence BOX_B3. The EPHOME change ids take the letter after the highest one owned:
    // owning just B gives C, not A. EPHOME_LEVEL_1 takes the highest owned letter itself, C when A
    // and C are owned.
    const Case cases[] = {
        {"BOX_HHH1", nullptr, {}, {}, "BOX_HHH1"},
        {"GEN_ONE", nullptr, {}, {}, "PRODUCT_A1"},
        {"MARK_LIST", nullptr, {}, {1}, "MARK_A2"},
        {"PRODUCT_LIST", nullptr, {}, {0}, "PRODUCT_A1"},
        {"PRODUCT_TYPE_3", &gradeXB, {}, {}, "PRODUCT_X3"},
        {"NPC_LEVEL_4", nullptr, {}, {}, "NPC_A4"},
        {"NPC_LEVEL_4", nullptr, {"NPC_A1"}, {}, "NPC_B4"},
        {"HOME_LEVEL_2", nullptr, {}, {}, "HOME_A2"},
        {"BOX_CHANGE_3", nullptr, {"HOME_A5"}, {}, "BOX_B3"},
        {"FOO_LEVEL_2", nullptr, {}, {}, "HOME_A1"},
        {"EPHOME_CHANGE_1", nullptr, {}, {}, "EPHOME_A1"},
        {"EPHOME_CHANGE_1", nullptr, {"EPHOME_A9"}, {}, "EPHOME_B1"},
        {"EPHOME_CHANGE_1", nullptr, {"EPHOME_B9"}, {}, "EPHOME_C1"},
        {"EPHOME_LEVEL_1", nullptr, {"EPHOME_A9", "EPHOME_C9"}, {}, "EPHOME_C1"},
        // Nothing; an error names the id where its form was recognised.
        {"XYZ", nullptr, {}, {}, std::nullopt},
        {"PRODUCT_TYPE", &gradeXB, {}, {}, std::nullopt},
        {"PRODUCT_TYPE_3", nullptr, {}, {}, std::nullopt, true},
        {"PRODUCT_TYPE_3", &noGrade, {}, {}, std::nullopt, true},
        {"GEN_NESTED", nullptr, {}, {}, std::nullopt, true}, // draws its first weight, another draw
        {"GEN_EMPTY", nullptr, {}, {}, std::nullopt, true},
        {"MARK_LIST", nullptr, {}, {7}, std::nullopt, true}, // a pick outside the list
    };
    for (const Case& c : cases) {
        Own(c.owned);
        Engine::Random::ScriptInts(c.ints);
        // A float of 0 selects the first weight of a draw, which for GEN_NESTED is the id of
        // another draw.
        Engine::Random::ScriptFloats({0.f});
        // Cleared after the owned goods are set up, so the log check below sees the resolver's
        // lines alone.
        Engine::Log::ClearCaptured();
        EXPECT_EQ(gen.GenBuild(c.trigger, c.id), c.expected) << c.id;
        EXPECT_EQ(Engine::Log::CapturedError(c.id), c.logged) << c.id;
    }
}

TEST_F(GenUtilTest, NothingToTakeAGradeOrADrawFromResolvesToNothing) {
    DesignTables t = Tables();
    // Lists naming rows the goods table lacks: there is no next row to take a grade from.
    t.XlsGoods.NpcRoles = {"NPC_GONE"};
    // The rows named here do not exist, so neither a next role nor a next castle can be found, and
    // the ids that borrow a grade from them have nothing to build on.
    t.XlsGoods.HomeCastles = {"HOME_GONE"};
    Load(std::move(t));
    for (const char* id : {"NPC_LEVEL_4", "HOME_LEVEL_2", "BOX_CHANGE_1"}) {
        Engine::Log::ClearCaptured();
        EXPECT_EQ(gen.GenByMtd(nullptr, id), std::nullopt) << id;
        EXPECT_TRUE(Engine::Log::CapturedError(id)) << id;
    }
    // The same list goes through both failing builds, which shows that neither leaves a partial
    // entry behind. Where GenByMtd returns nothing, GenBuildOne throws.
    GenList list;
    EXPECT_THROW(gen.GenBuildOne(nullptr, {"NPC_LEVEL_4", {1, 1}}, list), std::runtime_error);
    EXPECT_TRUE(list.Empty());

    // An unlock list left empty (the save keeps them filled).
    OwnMapMajor::Ins().Goods.LvlMarks.clear();
    Engine::Log::ClearCaptured();
    EXPECT_EQ(gen.GenByMtd(nullptr, "MARK_LIST"), std::nullopt);
    EXPECT_TRUE(Engine::Log::CapturedError("MARK_LIST"));
    EXPECT_THROW(gen.GenBuildOne(nullptr, {"MARK_LIST", {2, 2}}, list), std::runtime_error);
    EXPECT_TRUE(list.Empty());
}

TEST_F(GenUtilTest, OneEntryAddsItsDrawnCount) {
    struct Case {
        const char* name;
        GenEntry entry;
        std::vector<int> ints;
        std::vector<float> floats;
        std::vector<Entry> expected; // after {"MARK_A1": 1}
        // Counts all random draws, those for the amount as well as those for the goods.
        uint64_t draws;
    };
    // A fixed range costs no draw. "list, drawn count" draws 2 as the amount and then picks index
    // 0 twice, so MARK_A1 goes from 1 to 3 in three draws. A reversed range uses its first number,
    // 4, undrawn. A drawn amount of 0 or -1 adds nothing and stops there, so GEN_TWO is not drawn
    // at all.
    const Case cases[] = {
        {"goods id, fixed range", {"BOX_HHH1", {2, 2}}, {}, {}, {{"MARK_A1", 1}, {"BOX_HHH1", 2}}, 0},
        {"draw, three times", {"GEN_TWO", {3, 3}}, {}, {0.9f, 0.1f, 0.7f},
         {{"MARK_A1", 1}, {"MARK_A2", 2}, {"PRODUCT_A1", 1}}, 3},
        {"list, drawn count", {"MARK_LIST", {1, 5}}, {2, 0, 0}, {}, {{"MARK_A1", 3}}, 3},
        {"empty range", {"BOX_HHH1", {0, 0}}, {}, {}, {{"MARK_A1", 1}}, 0},
        {"drawn below one", {"BOX_HHH1", {-1, 5}}, {-1}, {}, {{"MARK_A1", 1}}, 1},
        {"drawn zero", {"GEN_TWO", {-1, 5}}, {0}, {}, {{"MARK_A1", 1}}, 1},
        {"reversed range", {"BOX_HHH1", {4, 2}}, {}, {}, {{"MARK_A1", 1}, {"BOX_HHH1", 4}}, 0},
        {"resolved once", {"HOME_LEVEL_2", {3, 3}}, {}, {}, {{"MARK_A1", 1}, {"HOME_A2", 3}}, 0},
    };
    for (const Case& c : cases) {
        // The draw count is compared per case, so the random source is set up anew on each pass.
        Engine::Random::Seed(1);
        Engine::Random::ScriptInts(c.ints);
        Engine::Random::ScriptFloats(c.floats);
        // The list starts with an entry, so the cases show that a count is added to an existing id
        // and that other entries stay.
        GenList list{{"MARK_A1", 1}};
        gen.GenBuildOne(nullptr, c.entry, list);
        EXPECT_EQ(Entries(list), c.expected) << c.name;
        EXPECT_EQ(Engine::Random::DrawCount(), c.draws) << c.name;
    }
}

TEST_F(GenUtilTest, AnEntryThatResolvesToNothingFailsTheBuild) {
    const DGoodsItem chest = Trigger("BOX_A1", "A");
    for (const char* id : {"XYZ", "GEN_EMPTY", "PRODUCT_TYPE_3"}) {
        DGenItem data;
        // The first entry is good, so the exception shows that one bad entry fails the whole box
        // instead of being left out. PRODUCT_TYPE_3 fails here because the chest's grade is empty.
        data.Gens = {{"BOX_HHH1", {1, 1}}, {id, {1, 1}}};
        EXPECT_THROW(gen.BuildBoxItems(Trigger("BOX_A1", ""), data), std::runtime_error) << id;
    }
    DGenItem good;
    // With grade A both PRODUCT_TYPE_3 entries resolve to PRODUCT_A3 and are merged: 2 + 1 = 3.
    good.Gens = {{"PRODUCT_TYPE_3", {2, 2}}, {"BOX_HHH1", {1, 1}}, {"PRODUCT_TYPE_3", {1, 1}}};
    const GenList built = gen.BuildBoxItems(chest, good);
    EXPECT_EQ(built, (GenList{{"PRODUCT_A3", 3}, {"BOX_HHH1", 1}}));
}

TEST_F(GenUtilTest, CellsNeededCountEachSmallCountAsOne) {
    // Counts below one are raised to one: 0, 1 and 4 give 1 + 1 + 4 = 6, and below -3 and 2 give 1
    // + 2 = 3.
    EXPECT_EQ(GenUtil::GenTotal({{"A", 0}, {"B", 1}, {"C", 4}}), 6);
    EXPECT_EQ(GenUtil::GenTotal({}), 0);
    EXPECT_EQ(GenUtil::GenTotal({{"A", -3}, {"B", 2}}), 3);
}

TEST_F(GenUtilTest, APreviewListsEachIdOnceAndStaysAfterALevelUp) {
    OwnProfile::Ins().Level = 1;
    // The unlock lists follow the level when they are rebuilt, not when the level is assigned.
    OwnMapMajor::Ins().Goods.BuildLvlGsUnlock();
    const DGoodsItem chest = Trigger("BOX_PREVIEW_1", "X");
    DGenItem data;
    // PRODUCT_LIST yields PRODUCT_A1 at level 1. GEN_MIXED yields PRODUCT_X3, MARK_A2 and BOX_X1,
    // although its range is 0 to 0. GEN_NESTED adds PRODUCT_A2 after its nested draw is logged and
    // passed over. The last entry repeats PRODUCT_A1 and adds nothing.
    data.Gens = {{"PRODUCT_LIST", {1, 1}}, {"GEN_MIXED", {0, 0}}, {"XYZ", {1, 1}}, {"GEN_NESTED", {1, 1}},
                 {"PRODUCT_A1", {1, 1}}};
    Engine::Random::ScriptInts({1}); // the list id among GEN_MIXED's weights: one pick
    const std::vector<std::string> first = gen.Maybe(chest, data);
    EXPECT_EQ(first, (std::vector<std::string>{"PRODUCT_A1", "PRODUCT_X3", "MARK_A2", "BOX_X1", "PRODUCT_A2"}));
    EXPECT_TRUE(Engine::Log::CapturedError("XYZ"));
    EXPECT_TRUE(Engine::Log::CapturedError("GEN_ONE"));

    OwnProfile::Ins().Level = 3;
    OwnMapMajor::Ins().Goods.BuildLvlGsUnlock();
    // The order proves that the stored preview is used: a new one at level 3 would put PRODUCT_A2
    // second, straight from PRODUCT_LIST, instead of last.
    EXPECT_EQ(gen.Maybe(chest, data), first);
    // A chest kind not previewed before sees the new level's products.
    DGenItem products;
    products.Gens = {{"PRODUCT_LIST", {1, 1}}};
    EXPECT_EQ(gen.Maybe(Trigger("BOX_PREVIEW_2", "X"), products),
              (std::vector<std::string>{"PRODUCT_A1", "PRODUCT_A2"}));
}

TEST_F(GenUtilTest, LanternDrawsSetCountsAndMayEndShortOfThreeIds) {
    struct Case {
        std::vector<DReward> rows;
        std::vector<int> picks;
        std::vector<Entry> expected;
        uint64_t draws;
    };
    const DReward one{DReward::Type::Item, 2, "PRODUCT_A1"}, two{DReward::Type::Item, 5, "MARK_A1"},
        three{DReward::Type::Item, 1, "HOME_LEVEL_1"}, none{DReward::Type::Item, 1, "XYZ"};
    // In the second case picks 0, 0, 1, 0, 2 reach three ids after five draws, and the repeats of
    // the first row do not raise its count above 2. A single id takes the full twelve draws and
    // one more for each of the two missing ids, 14 in all. XYZ uses up draws without adding an
    // entry.
    const Case cases[] = {
        {{one}, {}, {{"PRODUCT_A1", 2}}, 14},
        {{one, two, three}, {0, 0, 1, 0, 2}, {{"PRODUCT_A1", 2}, {"MARK_A1", 5}, {"HOME_A1", 1}}, 5},
        // Twelve draws of two ids, then one more for the missing third.
        {{one, two}, {0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 1}, {{"PRODUCT_A1", 2}, {"MARK_A1", 5}}, 13},
        {{none, one}, {0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, {{"PRODUCT_A1", 2}}, 14},
    };
    for (const Case& c : cases) {
        DesignTables t = Tables();
        t.XlsActive.LanternVideo = c.rows;
        Load(std::move(t));
        Engine::Random::Seed(3);
        Engine::Random::ScriptInts(c.picks);
        // The old entry must be gone afterwards: the lantern build starts the list over, while
        // GenBuildOne adds to it.
        GenList list{{"STALE", 9}};
        gen.BuildLanternVideo(list);
        EXPECT_EQ(Entries(list), c.expected) << c.rows.size();
        EXPECT_EQ(Engine::Random::DrawCount(), c.draws) << c.rows.size();
    }
}

} // namespace
