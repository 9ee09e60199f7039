// Home units on the small fixture board: how they start, their builds by workers and by gnomes, the
// completion's pay, the taps of each status and the restores.
#include "Support/BoardFixture.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvTypes.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

using namespace Tidewold;
using Status = GsHomeUnit::GsStatus;

namespace {

// The small board (free cells (0,2) and (3..4, 1..3)) with two home lines: HOME_A2 -> HOME_A3 -> the
// castle HOME_A5 and HOME_B2 -> HOME_B3 -> HOME_B5. Level 2 builds in 100 s for grade A (40 coins,
// 20 exp) and 200 s for the others (60 coins, 30 exp). The gnome EP_E2, three worker avatars of which
// the player has two, the build tip, the merge rule and the quest log.
class GsHomeUnitTest : public TestSupport::BoardFixture {
protected:
    // Put, Unit and several checks use this free cell by default, so a test that places two things
    // has to give the second one another cell, such as (4,3).
    static constexpr Cell kUnit{3, 1};
    // The same constants fill the design's build times and the expected values, so a changed
    // duration stays consistent. The literals 40, 60, 3500 and 3560 further down still assume 100
    // s.
    static constexpr int kTimeA = 100, kTimeB = 200;

    // Both pointers belong to the scene made by the latest Build and go stale when the scene is
    // loaded again, so read them after Build and keep no copies across it.
    GWoldWorker* workers = nullptr;
    GWoldFuncTip* tips = nullptr;
    // Counts OnHomeMaxBuild events since the last Build. Tests compare it with a value read just
    // before the action, not with zero.
    int maxBuild = 0;

    // With the clock at 12345 ms, the new time is (12 + 1) * 1000 + 50 = 13050 ms. The extra 50 ms
    // keeps the start just past a second boundary, so a short step does not tip over into the next
    // second.
    void SetUp() override {
        BoardFixture::SetUp();
        // Whole seconds from here on, so a job of n seconds ends exactly n seconds of clock later.
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
    }

    // Extends the small design instead of replacing it, because the board and the castle HOME_A5
    // come from there.
    static DesignTables Design() {
        using DesignRows::Append;
        using DesignRows::Row;
        DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        // The row count before appending is the index the first new row gets. The last argument of
        // Row names the next level's index, so HOME_A2 at n points to HOME_A3 at n + 1, and
        // HOME_B2 at n + 2 points to n + 3. Inserting or reordering rows means recounting these
        // links.
        const int n = static_cast<int>(t.XlsGoods.Goods.size());
        int castleA = 0;
        // HOME_A5 already exists in the small design, so its index is looked up. If it were
        // missing, castleA would stay 0 and HOME_A3 would lead to the first goods row.
        for (const DGoodsItem& r : t.XlsGoods.Goods)
            if (r.id == "HOME_A5") castleA = r.index;
        std::vector<DGoodsItem> rows = {
            Row("HOME_A2", DGoodsType::HOME, "A", 2, n + 1), Row("HOME_A3", DGoodsType::HOME, "A", 3, castleA),
            Row("HOME_B2", DGoodsType::HOME, "B", 2, n + 3), Row("HOME_B3", DGoodsType::HOME, "B", 3, n + 4),
            Row("HOME_B5", DGoodsType::HOME, "B", 5),        Row("EP_E1", DGoodsType::EP, "E", 1, n + 6),
            Row("EP_E2", DGoodsType::EP, "E", 2)};
        // The template depends on whether the goods cover four cells, so it is set per row here
        // before the row is copied into the table.
        for (DGoodsItem& r : rows) {
            r.Template = XlsGoods::GoodsIsFour(r) ? "MojFour" : "Moj";
            Append(t.XlsGoods, r);
        }
        // Entry 0 of the lists is for grade A and entry 1 for the other grades, so HOME_B2 reads
        // 200 s, 30 exp and 60 coins.
        DBuildingItem two;
        two.Level = 2;
        two.Time = {kTimeA, kTimeB};
        two.Exp = {20, 30};
        two.Coin = {40, 60};
        // Level 3 copies the level 2 numbers, which lets HOME_A3 be built in the same 100 s by the
        // top unit checks.
        DBuildingItem three = two;
        three.Level = 3;
        t.XlsGoods.HomeBuild.push_back(two);
        t.XlsGoods.HomeBuild.push_back(three);
        return t;
    }

    // Makes a complete new scene, so a test can call it once per table row and start clean.
    // Workers, tips, match rule and quest log are created before map->Build, because units
    // restored by the map may need them at once.
    void Build() {
        LoadBoardScene(Design());
        auto* pool = Engine::SceneObject::Create("Workers");
        workers = pool->AddComponent<GWoldWorker>();
        // Three avatars exist while the profile owns two workers, so the number of avatars and the
        // number of usable workers differ. Both the list and the profile count are set before
        // OnCreate runs.
        for (int i = 0; i < 3; ++i) {
            auto* avatar = Engine::SceneObject::Create("Worker", pool);
            workers->gTipWorkers.emplace_back(avatar->AddComponent<GTipWorker>());
            avatar->SetActive(false);
        }
        OwnProfile::Ins().Worker = 2;
        workers->OnCreate();
        tips = Engine::SceneObject::Create("FuncTips")->AddComponent<GWoldFuncTip>();
        auto* build = Engine::SceneObject::Create("BuildTip", tips->GetObject());
        tips->gTipBuild = build->AddComponent<GTipHomeBuild>();
        build->SetActive(false);
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        map->Build();
        // Counting starts after map->Build, so events raised while the board is being laid out are
        // left out of maxBuild.
        maxBuild = 0;
        EvMoject::Ins().OnHomeMaxBuild.Add(workers, [this](GsHomeUnit*) { ++maxBuild; });
        Step();
    }

    // The exit save, then a new start on the written file; edit changes the written tree first.
    void Rebuild(const std::function<void(Json&)>& edit = {}) {
        // Saving must come first, since Build replaces the scene. With an edit, a copy of the
        // saved tree is changed and written over the file; without one, the file stays as Save
        // left it.
        OwnMapMajor::Ins().Save();
        if (edit) {
            Json tree = OwnMapMajor::Ins().JsonData;
            edit(tree);
            WriteSave(tree);
        }
        Build();
    }

    // The pointer leads into the given tree, so a change made through it is what Rebuild writes.
    // Callers check it for null first.
    static Json* Saved(Json& tree, const std::string& id) {
        return SavedItem(tree, id);
    }

    // Returns null for a cell without an entry, so a test can ask about empty cells without a
    // separate check.
    Goods* Item(Cell c) const {
        const Engine::Ref<Goods>* item = map->items.Find(Key(c.x, c.y));
        return item ? item->Get() : nullptr;
    }
    // Gives null both for an empty cell and for goods of another kind, so one null check covers
    // both.
    GsHomeUnit* Unit(Cell c = kUnit) const { return dynamic_cast<GsHomeUnit*>(Item(c)); }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed cast
    // therefore returns null and callers have to stop themselves. The id must exist in the design,
    // as the lookup is dereferenced directly.
    GsHomeUnit* Put(const std::string& id, Goods::GenBy by, Cell c = kUnit, const Json& data = Json::object()) {
        Goods* g = GWoldGameAR::BuildMojectStay(by, *ResFunc::Ins().GoodsById(id), Key(c.x, c.y), data);
        auto* unit = dynamic_cast<GsHomeUnit*>(g);
        EXPECT_NE(unit, nullptr) << id;
        return unit;
    }
    GsEPGnome* PutGnome(Cell c, int budget) {
        Goods* g = GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, *ResFunc::Ins().GoodsById("EP_E2"),
                                                Key(c.x, c.y));
        auto* gnome = dynamic_cast<GsEPGnome*>(g);
        EXPECT_NE(gnome, nullptr);
        // Set after the gnome is built, so it replaces whatever budget it started with. The value
        // is in seconds.
        if (gnome) gnome->lastTimeSec = budget;
        return gnome;
    }
    // The drop of a lifted gnome on the unit, as the drag layer hands it over.
    static void DropGnome(GsEPGnome* gnome, GsHomeUnit* unit) {
        // The gnome is taken off the map before its cells are held, the same order the merge test
        // uses for its lifted unit. The drop handler then sees goods in the finger and not on the
        // board.
        GWoldGameAR::MojTileRemove(gnome);
        GWoldGameAR::HoldCells(gnome);
        GTapHandler::OnTapOverBuild(gnome, unit);
    }
    int Busy() const {
        int n = 0;
        for (const auto& w : workers->gTipWorkers)
            if (w && w->IsBusy()) ++n;
        return n;
    }
    // An id that was never owned has no entry and counts as 0, so tests can compare before and
    // after without preparing the profile.
    static int OwnedCount(const std::string& id) {
        const int32_t* n = OwnMapMajor::Ins().Goods.OwnGoodsType(DGoodsType::HOME).Find(id);
        return n ? *n : 0;
    }
    bool BuildTipShown() const { return tips->gTipBuild->IsShown(); }
    static bool Grey(GsHomeUnit* u) { return u->Icon() && u->Icon()->GetMaterial() == Engine::Material::Grey; }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }
    // Moves the clock by the remaining seconds but runs no frame. The unit keeps its status until
    // the caller does a Step.
    static void RunToEnd(GsHomeUnit* unit) {
        Engine::Clock::AdvanceSeconds(unit->Timer()->Last());
    }
    // Every open cell taken; the blockers are returned so a test can free one.
    std::vector<Engine::Ref<Goods>> FillBoard() {
        // The references keep the blockers reachable after the loop, so the caller can take one
        // off again.
        std::vector<Engine::Ref<Goods>> blockers;
        const DGoodsItem& block = *ResFunc::Ins().GoodsById("PRODUCT_A1");
        // Searches for one open cell, leaves the inner loop, then places the blocker, since
        // placing goods may change the container being walked. The loop ends because each blocker
        // takes an open cell; a block that failed to land would keep it running.
        while (GWoldGameAR::OpenCellCount() > 0) {
            std::string key;
            for (const auto& [k, n] : map->empties)
                if (GWoldGameAR::IsCellOpen(k)) {
                    key = k;
                    break;
                }
            blockers.emplace_back(GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, block, key, Json::object()));
        }
        return blockers;
    }
};

TEST_F(GsHomeUnitTest, HowAUnitStartsFollowsItsOrigin) {
    struct Row {
        const char* name;
        Goods::GenBy by;
        bool lastMergeOfItsId;
        Status status;
    };
    const std::vector<Row> rows = {
        {"a merge result", Goods::GenBy::Merge, false, Status::Original},
        {"a leftover of the last merge", Goods::GenBy::Merge, true, Status::Complete},
        {"from a box", Goods::GenBy::Box, false, Status::Complete},
        {"from the map without state", Goods::GenBy::Map, false, Status::Original},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build();
        // A unit born from a merge counts as a leftover when its id equals that of the merge just
        // done. Build makes a new match object for each row, so this value does not reach the next
        // one.
        if (row.lastMergeOfItsId) GWoldGameMatch::Ins.Get()->lastMerge = *ResFunc::Ins().GoodsById("HOME_A2");
        GsHomeUnit* unit = Put("HOME_A2", row.by);
        ASSERT_NE(unit, nullptr);
        StepSeconds(1);
        EXPECT_EQ(unit->Status, row.status);
        const bool complete = row.status == Status::Complete;
        // Grey icon and hint badge go together: both are there while the unit is unbuilt and both
        // are gone once it is complete.
        EXPECT_EQ(Grey(unit), !complete);
        EXPECT_EQ(unit->m_TipBadge.Get() != nullptr, !complete);
        if (unit->m_TipBadge) {
            auto* hint = unit->m_TipBadge->GetComponentInChildren<Engine::SpriteRenderer>(true);
            ASSERT_NE(hint, nullptr);
            ASSERT_TRUE(hint->GetSprite());
            EXPECT_EQ(hint->GetSprite()->Name(), GsHomeCastle::TipsSprite);
        }
        EXPECT_EQ(unit->GetComponent<GsEleMerge>() != nullptr, complete);
        EXPECT_EQ(unit->CanMerge(), complete);
        // Only a merge's result opens its build tip when it has appeared.
        EXPECT_EQ(BuildTipShown(), row.by == Goods::GenBy::Merge && !complete);
        if (BuildTipShown()) {
            EXPECT_EQ(tips->gTipBuild->m_Home.Get(), unit);
            // HOME_A2 is grade A, so the tip must offer the first entry of the time list, 100 s,
            // and not the 200 s of the other grades.
            EXPECT_EQ(tips->gTipBuild->m_Duration, kTimeA);
        }
    }
    // A unit the design places stands built.
    Build();
    GsHomeUnit* placed = Unit({2, 1});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->Status, Status::Complete);
}

TEST_F(GsHomeUnitTest, MergedUnitsGiveAnUnbuiltResultAndKeepTheLeftoverBuilt) {
    for (int n : {3, 4}) {
        SCOPED_TRACE(n);
        Build();
        // The lifted one at the end of a line, so the rest stay joined.
        std::vector<Cell> cells = {{3, 1}, {3, 2}, {3, 3}, {4, 3}};
        // Three units use (3,1), (3,2), (3,3); the fourth adds (4,3) beside the last. Lifting
        // (3,1) leaves the others connected in both cases.
        cells.resize(static_cast<size_t>(n));
        // Units from a box start complete, and a unit has to be complete to merge.
        for (Cell c : cells) ASSERT_NE(Put("HOME_A2", Goods::GenBy::Box, c), nullptr);
        StepSeconds(1);
        std::vector<std::string> group;
        // The group is read from the second cell while the first unit still stands on the board,
        // so it contains all n cells.
        GWoldGameMatch::GetMatchTile(cells[1], group);
        ASSERT_EQ(static_cast<int>(group.size()), n);
        Goods* focus = Item(cells[0]);
        GWoldGameAR::MojTileRemove(focus);
        GWoldGameAR::HoldCells(focus);
        // The lifted unit is passed separately as the focus, so its own key must leave the group
        // or it would be counted twice.
        group.erase(std::find(group.begin(), group.end(), Key(cells[0].x, cells[0].y)));
        GTapHandler::OnTapOverMerge(focus, group);
        StepSeconds(2);
        std::vector<GsHomeUnit*> results, leftovers;
        for (const auto& [key, item] : map->items) {
            auto* u = dynamic_cast<GsHomeUnit*>(item.Get());
            if (u && u->Data().id == "HOME_A3") results.push_back(u);
            // The unit at (2,1) was placed by the design and took no part in the merge, so it must
            // not be counted as a leftover.
            if (u && u->Data().id == "HOME_A2" && key != Key(2, 1)) leftovers.push_back(u);
        }
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0]->Status, Status::Original);
        EXPECT_TRUE(Grey(results[0]));
        EXPECT_TRUE(results[0]->m_TipBadge);
        EXPECT_TRUE(BuildTipShown());
        // Three units are used up for one result: 3 - 3 leaves none, 4 - 3 leaves one.
        ASSERT_EQ(leftovers.size(), n == 4 ? 1u : 0u);
        if (n == 4) {
            EXPECT_EQ(leftovers[0]->Status, Status::Complete);
            EXPECT_TRUE(leftovers[0]->GetComponent<GsEleMerge>());
        }
    }
}

// Restored builds: an avatar when one is idle, on without one, and paid once when past their end.
TEST_F(GsHomeUnitTest, RestoredBuildsRunOnAndCompleteOnceWhenPastTheirEnd) {
    struct Row {
        const char* name;
        int secondsLeft;
        bool allBusy;
    };
    for (const Row& row : std::vector<Row>{{"with an avatar", 40, false}, {"without an avatar", 40, true},
                                           {"past its end", -30, false}}) {
        SCOPED_TRACE(row.name);
        Build();
        ASSERT_NE(Put("HOME_A2", Goods::GenBy::Map), nullptr);
        // An absolute end time, so it can be compared exactly after the restore. A value of -30
        // puts the end half a minute before the save is loaded.
        const int64_t end = Now() + row.secondsLeft;
        // Read before the rebuild, because a build past its end can pay as soon as it is restored.
        const int coins = OwnProfile::Ins().Coin;
        const int owned = OwnedCount("HOME_A2");
        Rebuild([&](Json& tree) {
            Json* saved = Saved(tree, "HOME_A2");
            ASSERT_NE(saved, nullptr);
            (*saved)[Goods::KeyDataStatus] = static_cast<int>(Status::Building);
            (*saved)[Goods::KeyDataTimer] = end;
        });
        // Loads the edited save once more with a worker pool that has no avatars, so the build
        // finds none to show. The tips pointer is not renewed here, so this row must not use it.
        if (row.allBusy) {
            LoadBoardScene(Design());
            workers = Engine::SceneObject::Create("Workers")->AddComponent<GWoldWorker>();
            workers->OnCreate();
            Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
            map->Build();
            Step();
        }
        GsHomeUnit* unit = Unit();
        ASSERT_NE(unit, nullptr);
        StepSeconds(1);
        if (row.secondsLeft < 0) {
            EXPECT_EQ(unit->Status, Status::Complete);
        } else {
            EXPECT_EQ(unit->Status, Status::Building);
            // The end time is taken over from the save, so loading does not restart the job.
            EXPECT_EQ(unit->Timer()->EndTime(), end);
            EXPECT_EQ(unit->Timer()->TipWorker() != nullptr, !row.allBusy);
            // One second has already passed, so moving on by the full 40 s lands safely beyond the
            // end.
            Engine::Clock::AdvanceSeconds(row.secondsLeft);
            Step();
            EXPECT_EQ(unit->Status, Status::Complete);
        }
        // The extra seconds give a second payment the chance to show up; the sums below must still
        // hold exactly one.
        StepSeconds(3);
        EXPECT_EQ(OwnProfile::Ins().Coin, coins + 40);
        EXPECT_EQ(OwnedCount("HOME_A2"), owned + 1);
        EXPECT_FALSE(unit->Timer()->TipWorker() && unit->Timer()->TipWorker()->IsBusy());
    }
}

TEST_F(GsHomeUnitTest, ACompletedBuildPaysItsGradesCoinsAndExpOnceAndReportsLater) {
    struct Row {
        const char* id;
        int time, coin, exp;
    };
    for (const Row& row : std::vector<Row>{{"HOME_A2", kTimeA, 40, 20}, {"HOME_B2", kTimeB, 60, 30}}) {
        SCOPED_TRACE(row.id);
        Build();
        GsHomeUnit* unit = Put(row.id, Goods::GenBy::Map);
        ASSERT_NE(unit, nullptr);
        StepSeconds(1);
        unit->OnTapClick();
        ASSERT_TRUE(BuildTipShown());
        tips->gTipBuild->OnBtnBuild();
        EXPECT_EQ(unit->Status, Status::Building);
        EXPECT_EQ(unit->Timer()->Last(), row.time);
        EXPECT_EQ(Busy(), 1);
        EXPECT_FALSE(unit->CanBeShoveled());
        // Read after the build has started, so the differences below contain the completion's pay
        // and nothing from the start.
        const int coins = OwnProfile::Ins().Coin, exp = OwnProfile::Ins().Exp;
        const int owned = OwnedCount(row.id);
        // For HOME_A2 this is 99 of 100 s and the unit must still be building. The last second is
        // added separately to pin the exact end.
        Engine::Clock::AdvanceSeconds(row.time - 1);
        Step();
        EXPECT_EQ(unit->Status, Status::Building);
        Engine::Clock::AdvanceSeconds(1);
        // Cleared just before the completing frame, so the later count covers this build's report
        // and not that of an earlier row.
        Engine::Log::ClearCaptured();
        const int heard = maxBuild;
        Step();
        EXPECT_EQ(unit->Status, Status::Complete);
        EXPECT_FALSE(Grey(unit));
        EXPECT_EQ(Busy(), 0);
        EXPECT_TRUE(unit->GetComponent<GsEleMerge>());
        // The quest report comes late: absent after 1.6 s, present once after 1.8 s. These two
        // steps bracket the delay, so changing it means changing both.
        StepSeconds(1.6f);
        EXPECT_FALSE(Engine::Log::CapturedContains("GWoldQuest.OnHomeBuildComplete"));
        StepSeconds(0.2f);
        EXPECT_EQ(Engine::Log::CapturedCount(std::string("GWoldQuest.OnHomeBuildComplete ") + row.id), 1u);
        StepSeconds(2);
        EXPECT_EQ(OwnProfile::Ins().Coin, coins + row.coin);
        EXPECT_EQ(OwnProfile::Ins().Exp, exp + row.exp);
        EXPECT_EQ(OwnedCount(row.id), owned + 1);
        EXPECT_EQ(maxBuild, heard) << "not a top unit";
    }
    // The top unit announces itself to its castle once when built, and never merges.
    Build();
    // HOME_A3 is the last unit before the castle HOME_A5, which makes it the top of its line.
    GsHomeUnit* top = Put("HOME_A3", Goods::GenBy::Map);
    ASSERT_NE(top, nullptr);
    StepSeconds(1);
    top->OnTapClick();
    tips->gTipBuild->OnBtnBuild();
    const int before = maxBuild;
    RunToEnd(top);
    Step();
    EXPECT_EQ(top->Status, Status::Complete);
    EXPECT_EQ(maxBuild, before + 1);
    EXPECT_FALSE(top->CanMerge());
    EXPECT_FALSE(top->GetComponent<GsEleMerge>());

    // A second one completing while the castle fills announces itself once too.
    const Engine::Ref<GsHomeCastle>* castle = map->castles.Find("A");
    ASSERT_TRUE(castle && castle->Get());
    // The castle must still accept units after the first one, otherwise the second would not test
    // a completion during the filling.
    ASSERT_TRUE((*castle)->CanFilling());
    GsHomeUnit* second = Put("HOME_A3", Goods::GenBy::Map);
    ASSERT_NE(second, nullptr);
    StepSeconds(1);
    second->OnTapClick();
    tips->gTipBuild->OnBtnBuild();
    const int heard = maxBuild;
    RunToEnd(second);
    Step();
    EXPECT_EQ(second->Status, Status::Complete);
    EXPECT_EQ(maxBuild, heard + 1);
}

// Per status: what a tap opens, the merge and shovel answers, the save object; then the Stop.
TEST_F(GsHomeUnitTest, EachStatusAnswersTapsMergeShovelAndSaveItsOwnWay) {
    struct Row {
        Status status;
        bool buildTip, merge, shovel, timerKey;
    };
    for (const Row& row : std::vector<Row>{{Status::Original, true, false, true, false},
                                           {Status::Building, false, false, false, true},
                                           {Status::Complete, false, true, true, false}}) {
        SCOPED_TRACE(static_cast<int>(row.status));
        Build();
        // Every row gets a timer 50 s ahead, including those with no running build. This shows
        // that the timer key is saved for a building unit and dropped for the other two.
        GsHomeUnit* unit = Put("HOME_A2", Goods::GenBy::Map, kUnit,
                               Json{{Goods::KeyDataStatus, static_cast<int>(row.status)}, {Goods::KeyDataTimer, Now() + 50}});
        ASSERT_NE(unit, nullptr);
        StepSeconds(1);
        ASSERT_EQ(unit->Status, row.status);
        // A tap on a build goes to its timer tip, tested with the tip.
        if (row.status != Status::Building) unit->OnTapClick();
        EXPECT_EQ(BuildTipShown(), row.buildTip);
        EXPECT_EQ(unit->CanMerge(), row.merge);
        EXPECT_EQ(unit->CanBeShoveled(), row.shovel);
        const Json saved = unit->ToData();
        EXPECT_EQ(saved[Goods::KeyDataStatus], static_cast<int>(row.status));
        EXPECT_EQ(saved.contains(Goods::KeyDataTimer), row.timerKey);
        EXPECT_EQ(unit->Timer()->HasStop(), row.status == Status::Building);
        // The job timer dialog's Stop acts on a build only.
        unit->Timer()->OnWorkerStop();
        // Stop sends a building unit back to Original; on a waiting or complete unit the same call
        // changes nothing.
        EXPECT_EQ(unit->Status, row.status == Status::Building ? Status::Original : row.status);
    }
    // Held by the finger at its end: the worker goes back at once, not at the drop.
    {
        Build();
        GsHomeUnit* held = Put("HOME_A2", Goods::GenBy::Map);
        StepSeconds(1);
        held->OnTapClick();
        tips->gTipBuild->OnBtnBuild();
        ASSERT_EQ(Busy(), 1);
        // The lift begins while the build runs and lasts past its end, so completion happens in
        // the hand. Busy is checked before OnMoveEnd to prove the worker did not wait for the
        // drop.
        held->OnMoveStart();
        Engine::Clock::AdvanceSeconds(kTimeA);
        Step();
        EXPECT_EQ(held->Status, Status::Complete);
        EXPECT_EQ(Busy(), 0);
        held->OnMoveEnd();
    }
    // A stopped build frees its worker, waits again and is restored waiting.
    Build();
    GsHomeUnit* unit = Put("HOME_A2", Goods::GenBy::Map);
    StepSeconds(1);
    unit->OnTapClick();
    tips->gTipBuild->OnBtnBuild();
    ASSERT_EQ(Busy(), 1);
    unit->Timer()->OnWorkerStop();
    EXPECT_EQ(unit->Status, Status::Original);
    EXPECT_EQ(Busy(), 0);
    EXPECT_FALSE(unit->Timer()->TipTimer());
    EXPECT_TRUE(unit->m_TipBadge);
    EXPECT_FALSE(unit->ToData().contains(Goods::KeyDataTimer));
    Rebuild();
    StepSeconds(1);
    // The unit is looked up again because Rebuild made a new scene and the earlier pointer belongs
    // to the old one.
    ASSERT_NE(Unit(), nullptr);
    EXPECT_EQ(Unit()->Status, Status::Original);
}

TEST_F(GsHomeUnitTest, AGnomesTimeShortensTheBuildAndTheGnomeComesBackBesideIt) {
    struct Row {
        const char* name;
        bool buff;
        bool withWorker;
        int budget;
        int leftAfter;  // of the build, once the gnome's time is taken
        int gnomeAfter; // the gnome's budget; <= 0: it left the board
    };
    // A gnome pays with its own seconds: 3600 - 100 = 3500, and with the buff the build costs 80,
    // so 3520 remain. A budget of 60 leaves 100 - 60 = 40 s to build. The -1 is never compared, as
    // the worker row works from the time measured before the drop.
    const std::vector<Row> rows = {
        {"a full gnome on a waiting unit", false, false, 3600, 0, 3500},
        {"under the build-up buff", true, false, 3600, 0, 3520},
        {"a short gnome", false, false, 60, 40, 0},
        {"on a build with a worker", false, true, 30, -1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Build();
        auto& buffer = OwnMapMajor::Ins().Active.Buffer;
        buffer.Id = row.buff ? BufferType::BuildUp : BufferType::Empty;
        // The buff has to be active before the unit is put down and the gnome dropped. It began a
        // second ago and ends an hour from now, so it covers the whole row.
        buffer.Trigger = Now() - 1;
        buffer.Time = row.buff ? Now() + 3600 : 0;
        GsHomeUnit* unit = Put("HOME_A2", Goods::GenBy::Map);
        ASSERT_NE(unit, nullptr);
        StepSeconds(1);
        if (row.withWorker) {
            unit->OnTapClick();
            tips->gTipBuild->OnBtnBuild();
            ASSERT_EQ(Busy(), 1);
        }
        // Held by reference because a used up gnome may be destroyed, and the check at the end has
        // to be able to notice that.
        Engine::Ref<GsEPGnome> gnome(PutGnome({4, 3}, row.budget));
        StepSeconds(1);
        // Some of the worker's build has already run, so the remaining time is measured here. With
        // 99 s left, a budget of 30 must give 69.
        const int before = unit->Timer()->Last();
        DropGnome(gnome.Get(), unit);
        // Asked right after the drop, while the gnome is hidden. Nothing else moves during the
        // pause, so this is the cell where it must reappear.
        const std::string landing = GMapGrid::GridMakeGet(unit->Coord());
        EXPECT_EQ(unit->Status, Status::Building);
        // A running build loses the gnome's time from what it had left.
        EXPECT_EQ(unit->Timer()->Last(), row.withWorker ? before - row.budget : row.leftAfter);
        // A build started by a gnome takes no worker, while one that was already running keeps the
        // worker it had.
        EXPECT_EQ(Busy(), row.withWorker ? 1 : 0);
        EXPECT_TRUE(unit->m_IsNowGnome);
        EXPECT_FALSE(gnome->GetObject()->ActiveSelf());
        // Held back by the pause, then complete on the first frame after it when nothing is left.
        StepSeconds(0.9f);
        EXPECT_EQ(unit->Status, Status::Building);
        // The steps of 0.9 s and 0.2 s lie on either side of a one second pause. A build with no
        // time left completes after it, and one with time left goes on.
        StepSeconds(0.2f);
        EXPECT_FALSE(unit->m_IsNowGnome);
        EXPECT_EQ(unit->Status, row.leftAfter == 0 ? Status::Complete : Status::Building);
        if (row.gnomeAfter <= 0) {
            EXPECT_TRUE(!gnome || gnome->IsRemoved());
        } else {
            ASSERT_TRUE(gnome);
            EXPECT_EQ(gnome->lastTimeSec, row.gnomeAfter);
            EXPECT_TRUE(gnome->GetObject()->ActiveSelf());
            EXPECT_EQ(gnome->Coord(), landing);
        }
        EXPECT_EQ(unit->PendingGnomes(), 0);
        EXPECT_TRUE(Engine::Log::CapturedContains("Gnome "));
    }
}

TEST_F(GsHomeUnitTest, TwoGnomesHalfASecondApartBothFinishTheirPausesBeforeTheBuildCompletes) {
    Build();
    GsHomeUnit* unit = Put("HOME_A2", Goods::GenBy::Map);
    ASSERT_NE(unit, nullptr);
    StepSeconds(1);
    // The first gnome cuts 100 s to 40 and is used up. The second covers those 40 and keeps 3600 -
    // 40 = 3560; the half second between the drops costs nothing.
    Engine::Ref<GsEPGnome> first(PutGnome({4, 3}, 60));
    Engine::Ref<GsEPGnome> second(PutGnome({3, 3}, 3600));
    StepSeconds(1);
    DropGnome(first.Get(), unit);
    StepSeconds(0.5f);
    DropGnome(second.Get(), unit);
    EXPECT_EQ(unit->Timer()->Last(), 0);
    // The first pause ends; the second still holds the build.
    StepSeconds(0.6f);
    EXPECT_TRUE(unit->m_IsNowGnome);
    EXPECT_EQ(unit->Status, Status::Building);
    // Counted from the first drop, the pauses end at 1.0 s and 1.5 s. The check at 1.1 s falls
    // between them and this one at 1.6 s after both, so an end of the first pause must not release
    // the build early.
    StepSeconds(0.5f);
    EXPECT_EQ(unit->Status, Status::Complete);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->lastTimeSec, 3560);
    EXPECT_TRUE(second->GetObject()->ActiveSelf());
}

TEST_F(GsHomeUnitTest, AGnomeWithNoCellToLandOnWaitsHiddenAndIsSavedWhereItWillLand) {
    Build();
    GsHomeUnit* unit = Put("HOME_A2", Goods::GenBy::Map);
    ASSERT_NE(unit, nullptr);
    StepSeconds(1);
    Engine::Ref<GsEPGnome> gnome(PutGnome({4, 3}, 3600));
    StepSeconds(1);
    // The open build tip does nothing after the gnome started the build.
    unit->OnTapClick();
    ASSERT_TRUE(BuildTipShown());
    DropGnome(gnome.Get(), unit);
    EXPECT_FALSE(BuildTipShown());
    // Pressing the button of the closed tip must not start a second job, which would show as a
    // busy worker.
    tips->gTipBuild->OnBtnBuild();
    EXPECT_EQ(Busy(), 0);
    // Mid-pause the gnome is saved beside the unit with its budget after use.
    OwnMapMajor::Ins().Save();
    {
        // The hidden gnome stands on no cell, so the save has to write it at the cell it would
        // land on, or a reload in the pause would lose it. Its budget is already 3600 - 100 =
        // 3500.
        const std::string landing = GMapGrid::GridMakeGet(unit->Coord());
        const Json* saved = OwnMapMajor::Ins().Island.MapGoods.Find(landing);
        ASSERT_NE(saved, nullptr);
        EXPECT_EQ((*saved)[Goods::KeyDataId], "EP_E2");
        EXPECT_EQ((*saved)[Goods::KeyDataRemain], 3500);
    }
    // Filled during the pause, so the landing cell was free at the drop and is taken when the
    // gnome wants to return.
    std::vector<Engine::Ref<Goods>> blockers = FillBoard();
    StepSeconds(1.1f);
    ASSERT_TRUE(gnome);
    EXPECT_FALSE(gnome->IsRemoved());
    EXPECT_FALSE(gnome->GetObject()->ActiveSelf());
    EXPECT_EQ(unit->PendingGnomes(), 1);
    // With the board full, the gnome must not be put on the unit's own cell either.
    EXPECT_NE(Item(kUnit), gnome.Get());
    StepSeconds(2);
    // Two more seconds allow further tries to land, yet the waiting message must appear once and
    // not with each try.
    EXPECT_EQ(Engine::Log::CapturedCount("waits to come back"), 1u);
    // A freed cell takes it on the next try.
    Goods* freed = blockers.back().Get();
    // The blocker is taken off the map before it despawns, so that its cell is open again for the
    // gnome's next try.
    GWoldGameAR::MojTileRemove(freed);
    freed->DeSpawn();
    StepSeconds(1.1f);
    EXPECT_TRUE(gnome->GetObject()->ActiveSelf());
    EXPECT_EQ(unit->PendingGnomes(), 0);
    // Waiting costs the gnome nothing: the budget is still the 3500 that was saved during the
    // pause.
    EXPECT_EQ(gnome->lastTimeSec, 3500);
    EXPECT_FALSE(Engine::Log::CapturedError("GsHomeUnit"));
}

} // namespace
