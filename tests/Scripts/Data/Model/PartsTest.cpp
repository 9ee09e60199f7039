/*
 * Checks the rules that the parts of the save tree keep: levels and workers, owned goods, unlock
 * lists, quest progress, fog states, the market shelf and event data. A test either changes the
 * fresh default tree in place or writes an encrypted save and calls OwnMapMajor::Load, which
 * builds a new tree and fills in the derived values. The fixture's small design tables supply the
 * expected numbers. Since a load replaces the tree, references into it must be taken again
 * afterwards.
 */
#include "Scripts/Data/Model/SaveFixture.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Data/Model/SaveJson.h"

#include <string>
#include <utility>
#include <vector>

using namespace Tidewold;
using Json = nlohmann::ordered_json;

namespace {

class PartsTest : public SaveTest {
protected:
    // Loads a save holding only this profile.
    void LoadProfile(const std::string& profile) {
        WriteEncrypted(OwnArchive::MajorFileName, R"({"Profile":)" + profile + "}");
        OwnMapMajor::Load();
    }
};

// The level is looked up from Exp at load: level i + 1 starts at 10 * i * i, so 39 is still level
// 2, 40 is level 3 and 360 is level 7. From level 3 on, a Worker count below 2 is raised to 2,
// while a saved 3 is kept.
TEST_F(PartsTest, ProfileLevelComesFromExpAndFixesTheWorkers) {
    struct Case {
        const char* profile;
        int level, worker;
    } cases[] = {
        {R"({"Exp":0})", 1, 0},
        {R"({"Exp":9})", 1, 0},
        {R"({"Exp":10,"Worker":0})", 2, 0},
        {R"({"Exp":39,"Worker":1})", 2, 1},
        {R"({"Exp":40,"Worker":0})", 3, 2},
        {R"({"Exp":40,"Worker":3})", 3, 3},
        {R"({"Exp":360,"Level":3})", 7, 2}, // the saved level does not count
        {R"({"Exp":999999})", 16, 2},       // beyond the last row
    };
    for (const Case& c : cases) {
        LoadProfile(c.profile);
        EXPECT_EQ(OwnProfile::Ins().Level, c.level) << c.profile;
        EXPECT_EQ(OwnProfile::Ins().Worker, c.worker) << c.profile;
    }
}

// A hire ends at now + seconds, and the end second itself no longer counts: with 3600 the third
// worker is there at t + 3599 and gone at t + 3600, once WorkerRefresh runs.
TEST_F(PartsTest, HiredWorkerCountsUntilItsEndSecond) {
    const int64_t t = 1700000000;
    SetNow(t);
    OwnProfile& p = OwnProfile::Ins();
    p.WorkerAdd(3600);
    EXPECT_EQ(p.Worker, 3);
    EXPECT_EQ(p.Employ, t + 3600);
    SetNow(t + 3599);
    p.WorkerRefresh();
    EXPECT_EQ(p.Worker, 3);
    SetNow(t + 3600);
    p.WorkerRefresh();
    EXPECT_EQ(p.Worker, 2);

    // Recycling adds one worker but ends at 2 at most, so a count of 3 drops to 2.
    for (auto [from, to] : std::vector<std::pair<int, int>>{{0, 1}, {1, 2}, {2, 2}, {3, 2}}) {
        p.Worker = from;
        p.WorkerByRecycle();
        EXPECT_EQ(p.Worker, to) << from;
    }
}

TEST_F(PartsTest, OwnedGoodsCountAnyDeltaAndRaiseOncePerAdd) {
    std::vector<std::pair<std::string, int>> raised;
    // The hub outlives this test while the handler refers to a local of it; SetUp resets the hub
    // before it loads the next tree.
    EvMoject::Ins().OnMojectAdd.Add([&](const DGoodsItem* row, int d) { raised.emplace_back(row->id, d); });
    MMGoods& goods = OwnMapMajor::Ins().Goods;
    const DGoodsItem* x = ResFunc::Ins().GoodsById("PROD_X");

    EXPECT_EQ(goods.OwnGoodsProduct("PROD_X"), 0);
    EXPECT_TRUE(goods.Owned.Empty()); // a read creates nothing
    goods.OwnGoodsAdd(x, 2);
    // Counts are saved by goods type first, then by id.
    EXPECT_EQ(ExtJObject::Stringify(SaveJson::Write(goods)),
              R"({"Owned":{"PRODUCT":{"PROD_X":2}},"Achieved":{}})");
    // Taking away goes through the same call with a negative delta and raises the event too. A
    // null row is ignored: no event follows for the 5.
    goods.OwnGoodsAdd(x, -2);
    goods.OwnGoodsAdd(nullptr, 5);
    EXPECT_EQ(raised, (std::vector<std::pair<std::string, int>>{{"PROD_X", 2}, {"PROD_X", -2}}));
    EXPECT_EQ(goods.OwnGoodsProduct("PROD_X"), 0);
    EXPECT_TRUE(goods.IsGoodsOwned(*x)); // a count of 0 still counts as owned
    EXPECT_TRUE(goods.IsGoodsOwned("PROD_X"));
    // Asking by id needs the row from the goods table, so an unknown id throws instead of
    // answering false.
    EXPECT_THROW(goods.IsGoodsOwned("NO_SUCH_GOODS"), std::out_of_range);

    // Stock saturates instead of wrapping round.
    goods.OwnGoodsAdd(x, 2147483647);
    // The count was back at 0, so the add before filled it to the int32 maximum; 5 more leave it
    // there.
    goods.OwnGoodsAdd(x, 5);
    EXPECT_EQ(goods.OwnGoodsProduct("PROD_X"), 2147483647);

    goods.RwdGoodsAdd("PROD_X");
    EXPECT_TRUE(goods.RwdGoodsHad("PROD_X"));
    EXPECT_FALSE(goods.RwdGoodsHad("NPC_A1"));
}

// The next castle and NPC come from the design's ordered id lists. With HOME_A1 owned the next is
// HOME_A2; with both owned it stays at HOME_A2, so the result is not null when the list is used
// up.
TEST_F(PartsTest, NextCastleAndNpcAreTheFirstNotOwnedElseTheLast) {
    MMGoods& goods = OwnMapMajor::Ins().Goods;
    EXPECT_EQ(goods.HomeCastleNext()->id, "HOME_A1");
    EXPECT_EQ(goods.NpcRoleNext()->id, "NPC_A1");

    goods.OwnGoodsAdd(ResFunc::Ins().GoodsById("HOME_A1"), 1);
    goods.OwnGoodsAdd(ResFunc::Ins().GoodsById("NPC_A1"), 1);
    goods.HomeCastleNextBuild();
    goods.NpcRoleNextBuild();
    EXPECT_EQ(goods.HomeCastleNext()->id, "HOME_A2");
    EXPECT_EQ(goods.NpcRoleNext()->id, "NPC_B1");

    goods.OwnGoodsAdd(ResFunc::Ins().GoodsById("HOME_A2"), 1);
    goods.HomeCastleNextBuild();
    EXPECT_EQ(goods.HomeCastleNext()->id, "HOME_A2");

    // An id the goods table lacks: logged at load, the first ids stay.
    design->XlsGoods.HomeCastles = {"HOME_A1", "HOME_GONE", "HOME_A2"};
    // HOME_A1 is owned in this save, so a finished build would have moved on to HOME_A2. Getting
    // HOME_A1 below shows that the missing id stopped the build and the first id was kept.
    WriteEncrypted(OwnArchive::MajorFileName, R"({"Goods":{"Owned":{"HOME":{"HOME_A1":1}}}})");
    OwnMapMajor::Load();
    EXPECT_TRUE(Engine::Log::CapturedError("HOME_GONE"));
    EXPECT_EQ(OwnMapMajor::Ins().Goods.HomeCastleNext()->id, "HOME_A1");
    EXPECT_EQ(OwnMapMajor::Ins().Goods.NpcRoleNext()->id, "NPC_A1");
    EXPECT_FALSE(OwnMapMajor::Ins().Goods.LvlMarks.empty()); // the unlock lists are still built
}

TEST_F(PartsTest, UnlockListsKeepTheRowsOfTheLevel) {
    const auto& rows = design->XlsGoods.UnlockCropUnit; // A 1/0, A 3/0, B 5/0, C 2/4
    // Reduces rows to goods and level for comparing; Delete is left out.
    auto ids = [](const std::vector<XlsGoods::DUnlock>& list) {
        std::vector<std::pair<std::string, int>> out;
        for (const auto& u : list)
            out.emplace_back(u.Goods, u.Level);
        return out;
    };
    using L = std::vector<std::pair<std::string, int>>;
    // A row counts from its Level up to and including its Delete level, where 0 means no end. So C
    // 2/4 is in at level 4 and out at level 5. With true, a later row of the same goods replaces
    // the earlier one: A 3 stands for A 1.
    EXPECT_EQ(ids(MMGoods::Unlock(rows, 4, true)), (L{{"A", 3}, {"C", 2}}));
    EXPECT_EQ(ids(MMGoods::Unlock(rows, 5, true)), (L{{"A", 3}, {"B", 5}}));
    // No row has been reached at level 0, yet the first one is returned, so the list is not empty.
    EXPECT_EQ(ids(MMGoods::Unlock(rows, 0, true)), (L{{"A", 1}}));
    EXPECT_EQ(ids(MMGoods::Unlock(rows, 4, false)), (L{{"A", 1}, {"A", 3}, {"C", 2}}));
    // A trailing row without goods goes, as the remembered id starts empty.
    EXPECT_EQ(ids(MMGoods::Unlock({Unlock("A", 1, 0), Unlock("", 1, 0)}, 1, true)), (L{{"A", 1}}));
    EXPECT_THROW(MMGoods::Unlock({}, 1, true), std::out_of_range);

    // At load the lists follow the derived level (exp 160: level 5).
    WriteEncrypted(OwnArchive::MajorFileName, R"({"Profile":{"Exp":160}})");
    OwnMapMajor::Load();
    const MMGoods& g = OwnMapMajor::Ins().Goods;
    EXPECT_EQ(ids(g.LvlMarks), (L{{"A", 3}, {"B", 5}}));
    EXPECT_EQ(ids(g.LvlProducts), (L{{"W", 1}}));
    // Both K rows stay, so the cook list keeps the earlier rows of a goods, unlike LvlMarks, where
    // A 1 is gone.
    EXPECT_EQ(ids(g.LvlCooks), (L{{"K", 1}, {"K", 2}}));
}

// The saved text carries no routine mark; loading sets it on the entries of Owned, even an empty
// one, and leaves those of Daily alone.
TEST_F(PartsTest, QuestProgressAfterLoadMarksOnlyTheRoutineTasks) {
    WriteEncrypted(
        OwnArchive::MajorFileName,
        R"({"Quest":{"Daily":{"Items":{"40001":{"Total":5}}},"Owned":{"10001":{"Total":3,"Current":1},"10002":{}}}})");
    OwnMapMajor::Load();
    MMQuest& q = OwnMapMajor::Ins().Quest;
    ASSERT_EQ(q.Owned.Size(), 2u);
    for (auto& [id, p] : q.Owned) {
        EXPECT_TRUE(p.IsRoutine()) << id;
        // Loading does not stamp a time, whereas constructing with true below sets Produce to the
        // current second.
        EXPECT_EQ(p.Produce, 0) << id;
    }
    EXPECT_EQ(q.Owned[10001].Current, 1);
    EXPECT_FALSE(q.Daily.Items[40001].IsRoutine());

    SetNow(1700000321);
    MMQuest::Progress made(true);
    EXPECT_TRUE(made.IsRoutine());
    EXPECT_EQ(made.Produce, 1700000321);
    EXPECT_FALSE(MMQuest::Progress().IsRoutine());
}

TEST_F(PartsTest, IslandStatesAreOneOrTwo) {
    MMIsland& island = OwnMapMajor::Ins().Island;
    island.MapFogsUnlock("Fog1_2");
    EXPECT_TRUE(island.MapFogIsUnlock("Fog1_2"));
    // A preview writes state 1 even over an unlocked fog, which then no longer counts as unlocked.
    island.MapFogsPreview("Fog1_2");
    EXPECT_EQ(island.MapFogs["Fog1_2"], 1);
    EXPECT_FALSE(island.MapFogIsUnlock("Fog1_2"));
    EXPECT_FALSE(island.MapFogIsUnlock("Fog9"));
    // Asking about an unknown fog adds no entry.
    EXPECT_FALSE(island.MapFogs.Contains("Fog9"));
}

TEST_F(PartsTest, SelloutShelfCountsAndRefreshes) {
    MMMarket::DSellout shelf;
    EXPECT_EQ(shelf.AddItem("A", 1), 1);
    EXPECT_EQ(shelf.AddItem("A", 1), 2);
    // Unlike a fog query, GetItem creates the missing entry, with 0 times.
    EXPECT_EQ(shelf.GetItem("B").Times, 0);
    ASSERT_EQ(shelf.Items.size(), 2u);
    EXPECT_EQ(shelf.Items[0].Id, "A");
    EXPECT_EQ(shelf.Items[0].Times, 2);
    EXPECT_EQ(shelf.Items[1].Id, "B");

    struct Case {
        int hour, minute, second;
        // An automatic refresh clears the count of hand refreshes only around local midnight:
        // 23:59:59 and 0:00:00 give 0, while 22:59:59 and 6:00 keep the 2.
        int after;
    } cases[] = {{23, 59, 59, 0}, {0, 0, 0, 0}, {6, 0, 0, 2}, {22, 59, 59, 2}};
    for (const Case& c : cases) {
        shelf.HandRefreshTimes = 2;
        shelf.GetItem("A");
        SetNow(At(2023, 11, 14, c.hour, c.minute, c.second));
        shelf.Refresh(false);
        EXPECT_EQ(shelf.HandRefreshTimes, c.after) << c.hour << ":" << c.minute;
        EXPECT_EQ(shelf.LastAutoRefresh, Engine::Clock::UnixSeconds());
        EXPECT_TRUE(shelf.Items.empty());
    }
    shelf.GetItem("A");
    const int64_t stamp = shelf.LastAutoRefresh;
    // A refresh by hand also empties the shelf but counts itself, 2 to 3, and leaves the automatic
    // stamp as it was.
    shelf.Refresh(true);
    EXPECT_EQ(shelf.HandRefreshTimes, 3);
    EXPECT_TRUE(shelf.Items.empty());
    EXPECT_EQ(shelf.LastAutoRefresh, stamp);
}

TEST_F(PartsTest, WorkerOffersAndTargetEventReset) {
    MMActive::MAWorker w;
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        // The index moves on with each purchase and stops at the last of the 4 offers, index 3.
        w.OnWorkerBuy(4);
        seen.push_back(w.WorkerIndex);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3}));

    MMActive::MATarget t;
    t.Appear = 2;
    t.OpenTime = 99;
    t.Id = 103;
    EXPECT_EQ(t.Type(), 3);
    t.Level = 4;
    t.Exp = 50;
    t.Time = 7;
    t.Gold = true;
    t.Award1 = {1, 1};
    // Reset clears the progress but keeps Appear and OpenTime, and gives both award lists ten
    // zeros whatever their length was.
    t.Reset();
    EXPECT_EQ(t.Appear, 2);
    EXPECT_EQ(t.OpenTime, 99);
    EXPECT_EQ(t.Id + t.Level + t.Exp + t.Time, 0);
    EXPECT_FALSE(t.Gold);
    EXPECT_EQ(t.Award1, std::vector<int32_t>(10, 0));
    EXPECT_EQ(t.Award2, std::vector<int32_t>(10, 0));
}

} // namespace
