// Gathering sources on the small fixture board: uses, jobs, collection, the fixed kind and the save.
#include "Support/BoardFixture.h"

#include "Design/TestDesignRows.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GTipGABuild.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"
#include "Scripts/Moject/GsGatherFix.h"

#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace Tidewold;
using Status = GsGather::GsStatus;

namespace {

// The small board with GA_A1 (two uses) at (0,3) and a fixed source FIXGA_A1 of three uses at (4,3),
// three worker avatars of which the player has two, and the gather tip. The first use costs 3 energy
// and drops one to three EP_A1; the last costs 4, takes 300 s and drops two EP_A2.
class GsGatherTest : public TestSupport::BoardFixture {
protected:
    // Cells are board coordinates, and Key(x, y) turns them into the string under which both
    // map->items and the saved MapGoods file an item.
    static constexpr Cell kSource{0, 3};
    static constexpr Cell kFixed{4, 3};
    // Shared by the design rows and the expectations, so a changed value moves both together.
    static constexpr int kFirstExp = 2, kLastExp = 3, kLastTime = 300;

    // Both stay null until Build runs, and a Rebuild sets them again, so a copy taken before a
    // Rebuild must not be used after it.
    GWoldWorker* workers = nullptr;
    GWoldFuncTip* tips = nullptr;
    // Counts the raises of OnLackOfTile since the last Build, which puts it back to zero.
    int lackOfTile = 0;

    // The division drops the milliseconds before the one is added, so the clock goes forward:
    // 12340 ms gives 12, then 13, then 13050 ms. The base set-up runs first so that nothing it
    // does to the clock can undo the rounding.
    void SetUp() override {
        BoardFixture::SetUp();
        // Whole seconds from here on, so a job of n seconds ends exactly n seconds of clock later.
        Engine::Clock::SetMillis((Engine::Clock::UnixMillis() / 1000 + 1) * 1000 + 50);
    }

    // Makes one row, which stands for one use of a source. Type is fixed at 1, the type for which
    // the drop list test finds GensLast taken on the last use; the same test finds a row of type 3
    // staying with GensX.
    static DGAItem Use(int time, int energy, int exp, std::vector<GenEntry> gensX, std::vector<GenEntry> gensLast) {
        DGAItem u;
        u.Type = 1;
        u.Time = time;
        u.Energy = energy;
        u.Exp = exp;
        u.GensX = std::move(gensX);
        u.GensLast = std::move(gensLast);
        return u;
    }

    // Starts from the shared small design and changes only what these tests measure, so a cell or
    // an item not named here comes from SmallDesign.
    static DesignTables GatherDesign() {
        DesignTables t = SmallDesign();
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        // One row for each use, in order, so two rows give a Total of 2. The first row says 150 s,
        // yet the first job is expected to last 2 s; only the last use is held to its row's time.
        // The last row fills both drop lists, so a drop taken from the wrong one shows as EP_A1
        // instead of EP_A2.
        t.XlsGen.GA1 = {Use(150, 3, kFirstExp, {{"EP_A1", {1, 3}}}, {}),
                        Use(kLastTime, 4, kLastExp, {{"EP_A1", {1, 1}}}, {{"EP_A2", {2, 2}}})};
        // Three equal rows replace whatever the small design held here.
        t.XlsGen.GA2.assign(3, Use(45, 3, 3, {{"EP_A1", {1, 1}}}, {}));
        DGoodsItem fix = DesignRows::Row("FIXGA_A1", DGoodsType::FIXGA, "A", 1, 0);
        fix.Template = "Moj";
        DesignRows::Append(t.XlsGoods, fix);
        // A tile's mark lies one row below the cell its item is filed under: the mark (4,2)
        // belongs to the item that the tests look up at (4,3).
        for (DMapTile& tile : t.XlsMap.Islands[0].tiles)
            if (tile.mark == kFixed + Cell{0, -1}) {
                tile.goods = "FIXGA_A1";
                // The uses of a fixed source come from its tile. Three differs from the two its id
                // would give, so the fixed source test can tell which of them was taken.
                tile.gather = 3;
            }
        return t;
    }

    // The scene from the save file, the worker pool (made before the board, as the game's start-up
    // does), the gather tip, then the board.
    void Build() {
        LoadBoardScene(GatherDesign());
        auto* pool = Engine::SceneObject::Create("Workers");
        workers = pool->AddComponent<GWoldWorker>();
        // One avatar more than the player has workers. The restore of four jobs finds three of
        // them with an avatar, so it is the avatars made here, not the two workers owned, that
        // bound a restore.
        for (int i = 0; i < 3; ++i) {
            auto* avatar = Engine::SceneObject::Create("Worker", pool);
            workers->gTipWorkers.emplace_back(avatar->AddComponent<GTipWorker>());
            avatar->SetActive(false);
        }
        OwnProfile::Ins().Worker = 2;
        workers->OnCreate();
        tips = Engine::SceneObject::Create("FuncTips")->AddComponent<GWoldFuncTip>();
        // The tip is made and linked by hand below the tip layer, and it starts hidden; Gather
        // reaches its button through tips->gTipGA.
        auto* tip = Engine::SceneObject::Create("GatherTip", tips->GetObject());
        tips->gTipGA = tip->AddComponent<GTipGABuild>();
        tip->SetActive(false);
        map->Build();
        lackOfTile = 0;
        EvIsland::Ins().OnLackOfTile.Add(workers, [this] { ++lackOfTile; });
        // Set after the board is built, so that it replaces what the save brought. Ten pays for
        // both uses: 10 - 3 - 4 leaves 3. A Rebuild ends here as well and so also starts with 10.
        OwnProfile::Ins().Energy = 10;
        // The first frame. A restored job whose end has passed completes here, before the test
        // looks at it.
        Step();
    }

    // The exit save, then a new start on the written file `later` seconds on; edit changes the
    // written tree first.
    void Rebuild(double later, const std::function<void(Json&)>& edit = {}) {
        // The order matters: the save is written at the old time and the clock moves only
        // afterwards, so `later` passes while the game is closed. With Rebuild(100), a job that
        // had 300 s left comes back with 200.
        OwnMapMajor::Ins().Save();
        if (edit) {
            // A copy, so the edit reaches the written file but not the tree that the running model
            // holds.
            Json tree = OwnMapMajor::Ins().JsonData;
            edit(tree);
            WriteSave(tree);
        }
        Engine::Clock::AdvanceSeconds(later);
        Build();
    }

    // Gives null for a cell that has no entry, so a test can ask for a free cell without a check
    // of its own.
    Goods* Item(Cell c) const {
        const Engine::Ref<Goods>* item = map->items.Find(Key(c.x, c.y));
        return item ? item->Get() : nullptr;
    }
    // Null both for an empty cell and for an item of another kind, since a dynamic_cast of null is
    // null again.
    GsGather* Source(Cell c = kSource) const { return dynamic_cast<GsGather*>(Item(c)); }
    // Collects pointers in a set, so an item filed under several cells counts once.
    int Count(const std::string& id) const {
        std::set<const Goods*> seen;
        for (const auto& [key, item] : map->items)
            if (item && item->Data().id == id) seen.insert(item.Get());
        return static_cast<int>(seen.size());
    }
    static int64_t Now() { return Kelvo::DateSys::CurrentTimeSeconds(); }

    // The player's way: a tap opens the gather tip, its button starts the job.
    void Gather(GsGather* ga) {
        // The tap has to come first, because the button belongs to the tip that the tap opens. The
        // use's energy is paid on this way, so the caller needs enough of it.
        ga->OnTapClick();
        tips->gTipGA->OnBtnGather();
    }
    // The clock on to the job's end: a frame one second short, then the frame at its end.
    void RunToEnd(GsGather* ga) {
        // Takes the time left from the timer, so it fits any job: with 300 s left it goes 299 s
        // on, finds the job still running, then goes the last second. The ASSERT leaves only this
        // helper and not the test, which is why callers check the status again afterwards.
        Engine::Clock::AdvanceSeconds(ga->Timer()->Last() - 1);
        Step();
        ASSERT_EQ(ga->m_Status, Status::Gathering);
        Engine::Clock::AdvanceSeconds(1);
        Step();
    }
};

TEST_F(GsGatherTest, TwoUsesTheFirstShortTheLastItsRowsTimeThenTheSourceGivesWayToADrop) {
    Build();
    // Held by a Ref rather than a plain pointer, because the last collection removes the source
    // and the test then asks the Ref whether it is gone.
    Engine::Ref<GsGather> ga(Source());
    ASSERT_TRUE(ga);
    EXPECT_EQ(ga->Total, 2);
    EXPECT_EQ(ga->Remain, 2);
    EXPECT_EQ(ga->m_Status, Status::Wait);

    Gather(ga.Get());
    EXPECT_EQ(ga->m_Status, Status::Gathering);
    EXPECT_EQ(OwnProfile::Ins().Energy, 7);
    EXPECT_EQ(ga->Timer()->Last(), 2);
    GTipWorker* avatar = ga->Timer()->TipWorker();
    ASSERT_NE(avatar, nullptr);
    // A source cannot be shoveled away while its job runs; once the job is complete it can be
    // again.
    EXPECT_FALSE(ga->CanBeShoveled());
    RunToEnd(ga.Get());
    EXPECT_EQ(ga->m_Status, Status::Complete);
    // The avatar is free as soon as the job ends, not when the drops are collected.
    EXPECT_FALSE(avatar->IsBusy());
    EXPECT_TRUE(ga->HoverAward());
    EXPECT_TRUE(ga->CanBeShoveled());

    // The count is drawn from one to three, so the test reads it here, before the tap that hands
    // the drops out, and measures the board against it.
    const int drops = ga->m_GenAwards.At("EP_A1");
    EXPECT_EQ(ga->m_GenTotal, drops);
    const int exp = OwnProfile::Ins().Exp;
    ga->OnTapClick();
    EXPECT_EQ(ga->m_Status, Status::Wait);
    EXPECT_EQ(ga->Remain, 1);
    EXPECT_EQ(ga->DGA.Time, kLastTime);
    EXPECT_FALSE(ga->HoverAward());
    // The board already holds one EP_A1 of its own, hence the one added to the drops.
    EXPECT_EQ(Count("EP_A1"), 1 + drops);
    // The experience comes later than the drops: it is not there after 0.15 s and it is there
    // after 0.25 s.
    StepSeconds(0.15f);
    EXPECT_EQ(OwnProfile::Ins().Exp, exp);
    StepSeconds(0.1f);
    EXPECT_EQ(OwnProfile::Ins().Exp, exp + kFirstExp);

    Gather(ga.Get());
    EXPECT_EQ(OwnProfile::Ins().Energy, 3);
    EXPECT_EQ(ga->Timer()->Last(), kLastTime);
    RunToEnd(ga.Get());
    ASSERT_EQ(ga->m_Status, Status::Complete);
    EXPECT_EQ(ga->m_GenAwards.Keys(), std::vector<std::string>{"EP_A2"});

    // The exp comes after the source has gone.
    ga->OnTapClick();
    // A second tap in the same frame must not collect again; the count of exactly two EP_A2
    // further down shows that it did not.
    ga->OnTapClick();
    Step();
    EXPECT_FALSE(ga);
    ASSERT_NE(Item(kSource), nullptr);
    // One of the two drops takes the cell that the used-up source leaves.
    EXPECT_EQ(Item(kSource)->Data().id, "EP_A2");
    EXPECT_EQ(Count("EP_A2"), 2);
    StepSeconds(0.3f);
    EXPECT_EQ(OwnProfile::Ins().Exp, exp + kFirstExp + kLastExp);
    EXPECT_FALSE(Engine::Log::CapturedError("GsGather"));
}

TEST_F(GsGatherTest, TooFewCellsReportTheLackAndKeepTheDropsForTheNextTap) {
    Build();
    GsGather* ga = Source();
    ASSERT_TRUE(ga);
    Gather(ga);
    RunToEnd(ga);
    ASSERT_EQ(ga->m_Status, Status::Complete);
    // A copy, to prove that a refused tap neither loses the drops nor draws them anew.
    const GenUtil::GenList drops = ga->m_GenAwards;
    const int need = ga->m_GenTotal;

    // Every open cell but need - 1 taken.
    std::vector<Engine::Ref<Goods>> blockers;
    const DGoodsItem& block = *ResFunc::Ins().GoodsById("PRODUCT_A1");
    // Leaves one cell fewer than the drops need: three drops leave two cells open, and a single
    // drop leaves none. The count and the first free cell are read anew on each pass, because
    // every blocker changes them.
    while (GWoldGameAR::OpenCellCount() > need - 1)
        blockers.emplace_back(
            GWoldGameAR::BuildMojectStay(Goods::GenBy::Map, block, map->empties.begin()->first, Json::object()));
    const int before = Count("EP_A1");
    ga->OnTapClick();
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_EQ(ga->m_Status, Status::Complete);
    EXPECT_EQ(ga->Remain, 2);
    EXPECT_EQ(ga->m_GenAwards.Keys(), drops.Keys());
    EXPECT_EQ(ga->m_GenAwards.At("EP_A1"), drops.At("EP_A1"));
    EXPECT_TRUE(ga->HoverAward());
    EXPECT_EQ(Count("EP_A1"), before);

    Goods* freed = blockers.back().Get();
    // The cell is given back before the item goes, which brings the open cells up to exactly the
    // number needed.
    GWoldGameAR::MojTileRemove(freed);
    freed->DeSpawn();
    ga->OnTapClick();
    // Still one: the tap that succeeds reports no further lack.
    EXPECT_EQ(lackOfTile, 1);
    EXPECT_EQ(ga->m_Status, Status::Wait);
    EXPECT_EQ(Count("EP_A1"), before + drops.At("EP_A1"));
}

TEST_F(GsGatherTest, AFixedSourceTakesItsUsesFromTheTileAndStaysOnItsCell) {
    Build();
    auto* fix = dynamic_cast<GsGatherFix*>(Item(kFixed));
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(fix->Total, 3); // its id alone would give 2
    EXPECT_EQ(fix->Remain, 3);
    EXPECT_FALSE(fix->CanMove());
    EXPECT_FALSE(fix->CanMerge());
    EXPECT_FALSE(fix->CanBeShoveled());
    Engine::SpriteRenderer* bg = fix->_fixTileBG.Get();
    ASSERT_NE(bg, nullptr);
    // The background hangs below the source and sits at the same position, on the default layer
    // with an order of its own.
    EXPECT_EQ(bg->GetTransform()->Parent(), fix->GetTransform());
    EXPECT_EQ(bg->SortingLayerID(), GMapMap::SortLayerDefault);
    EXPECT_EQ(bg->SortingOrder(), GsGatherFix::BackgroundOrder);
    EXPECT_NEAR((bg->GetTransform()->Position() - fix->Position()).Magnitude(), 0.f, 1e-4f);

    // A use is counted against the tile's uses, through the save too.
    Gather(fix);
    RunToEnd(fix);
    fix->OnTapClick();
    EXPECT_EQ(fix->Remain, 2);
    Rebuild(1);
    // The rebuilt scene has new objects, so the source must be looked up again before it is read.
    fix = dynamic_cast<GsGatherFix*>(Item(kFixed));
    ASSERT_NE(fix, nullptr);
    EXPECT_EQ(fix->Total, 3);
    EXPECT_EQ(fix->Remain, 2);
}

TEST_F(GsGatherTest, OnlyAWaitingSourceBelowLevelFourAsksForTheArrow) {
    Build();
    GsGather* ga = Source();
    ASSERT_TRUE(ga);
    struct {
        Status status;
        int level;
        bool arrow;
    } cases[] = {{Status::Wait, 3, true}, {Status::Wait, 4, false}, {Status::Gathering, 1, false},
                 {Status::Complete, 1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.status) * 10 + c.level);
        // The status is written straight into the source, without a job, so the arrow is judged by
        // status and level alone. Level 3 against 4 marks the limit for a waiting source.
        ga->m_Status = c.status;
        OwnProfile::Ins().Level = c.level;
        EXPECT_EQ(ga->GTipArrowVerify(), c.arrow);
    }
}

// The four cases change one condition at a time: two uses remaining, the last use, the last use
// without a last list, and the last use of type 3. Only the second yields EP_A2; the others fall
// back to GensX.
TEST_F(GsGatherTest, TheDropsAreTheLastOnesOnlyOnTheLastUseOfARowThatHasThem) {
    Build();
    GsGather* ga = Source();
    ASSERT_TRUE(ga);
    const std::vector<GenEntry> x = {{"EP_A1", {1, 1}}}, last = {{"EP_A2", {1, 1}}};
    struct {
        int type;
        int remain;
        std::vector<GenEntry> gensLast;
        const char* drop;
    } cases[] = {{1, 2, last, "EP_A1"}, {1, 1, last, "EP_A2"}, {1, 1, {}, "EP_A1"}, {3, 1, last, "EP_A1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drop + std::to_string(c.type) + std::to_string(c.remain));
        // Changes the source's own copy of its row in place, so no job and no new board is needed
        // between the cases.
        ga->DGA.Type = c.type;
        ga->DGA.GensX = x;
        ga->DGA.GensLast = c.gensLast;
        ga->Remain = c.remain;
        EXPECT_EQ(GenUtil::Ins().BuildGAItems(*ga).Keys(), std::vector<std::string>{c.drop});
    }
}

TEST_F(GsGatherTest, ARunningJobSavedAtExitRunsOnWithAnAvatarAndIsNotChargedAgain) {
    Build();
    GsGather* ga = Source();
    ASSERT_TRUE(ga);
    Gather(ga);
    RunToEnd(ga);
    ga->OnTapClick();
    Gather(ga);
    // Both uses are paid by now: 10 - 3 - 4 = 3.
    ASSERT_EQ(OwnProfile::Ins().Energy, 3);
    const int64_t end = ga->Timer()->EndTime();
    // The job is saved by its absolute end time and not by the seconds left, which is what lets it
    // run on while the game is closed.
    EXPECT_EQ(ga->ToData(), (Json{{"Id", "GA_A1"}, {"Status", 1}, {"Remain", 1}, {"Timer", end}}));

    Rebuild(100);
    ga = Source();
    ASSERT_TRUE(ga);
    EXPECT_EQ(ga->m_Status, Status::Gathering);
    // 300 s less the 100 s the game was closed: 200 s are left.
    EXPECT_EQ(ga->Timer()->Last(), kLastTime - 100);
    ASSERT_NE(ga->Timer()->TipWorker(), nullptr);
    EXPECT_TRUE(ga->Timer()->TipWorker()->IsBusy());
    EXPECT_GE(OwnProfile::Ins().Energy, 3);
    // A restored job gives back the row's price on a stop.
    EXPECT_EQ(ga->RefundEnergy(), 4);
    RunToEnd(ga);
    EXPECT_EQ(ga->m_Status, Status::Complete);
}

// Save objects as a file may hold them: each restores and writes back what it keeps.
TEST_F(GsGatherTest, SavedStatesRestoreAndWriteBackTheirKeys) {
    Build();
    // Taken once for all cases. Rebuild(0) does not move the clock on by itself, so t + 500 still
    // lies ahead when its case is restored.
    const int64_t t = Now();
    struct Case {
        const char* name;
        Json saved;
        Status status;
        int remain;
        Json writes; // null: as saved
        // Whether the restored job holds a worker avatar; only the case that is still gathering
        // does.
        bool avatar = false;
        // Whether the restore must log an error. The two damaged objects do, and they are repaired
        // all the same.
        bool error = false;
        const char* drop = nullptr; // the drops prepared
    } cases[] = {
        {"the design's start state", {{"Id", "GA_A1"}, {"Total", 3}}, Status::Wait, 2,
         {{"Id", "GA_A1"}, {"Status", 0}, {"Remain", 2}}},
        {"one use left", {{"Id", "GA_A1"}, {"Status", 0}, {"Remain", 1}}, Status::Wait, 1, nullptr},
        {"gathering, from before this kind was written",
         {{"Id", "GA_A1"}, {"Status", 1}, {"Remain", 1}, {"Timer", t + 500}}, Status::Gathering, 1, nullptr, true},
        {"complete", {{"Id", "GA_A1"}, {"Status", 2}, {"Remain", 1}}, Status::Complete, 1, nullptr, false, false,
         "EP_A2"},
        {"unknown status and too many uses", {{"Id", "GA_A1"}, {"Status", 9}, {"Remain", 7}}, Status::Wait, 2,
         {{"Id", "GA_A1"}, {"Status", 0}, {"Remain", 2}}, false, true},
        // Taken as ended: the job was paid for, and it completes on the first frame.
        {"a timer that is no number", {{"Id", "GA_A1"}, {"Status", 1}, {"Remain", 2}, {"Timer", "soon"}},
         Status::Complete, 2, {{"Id", "GA_A1"}, {"Status", 2}, {"Remain", 2}}, false, true, "EP_A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the whole saved object of the source's cell, so keys of the case before cannot
        // linger. The first case shows that a Total in the file is not taken: it says 3, and the
        // source has its row count of 2.
        Rebuild(0, [&](Json& tree) { tree["Island"]["MapGoods"][Key(kSource.x, kSource.y)] = c.saved; });
        GsGather* ga = Source();
        ASSERT_TRUE(ga);
        // After the first frame: a job that ended while the game was closed has completed.
        EXPECT_EQ(ga->Remain, c.remain);
        EXPECT_EQ(ga->Timer()->TipWorker() != nullptr, c.avatar);
        EXPECT_EQ(Engine::Log::CapturedError("GsGather.OnInit"), c.error);
        EXPECT_EQ(ga->m_Status, c.status);
        EXPECT_EQ(ga->ToData(), c.writes.is_null() ? c.saved : c.writes);
        // The saved objects hold no drops, so a source that is complete after the restore must
        // have prepared them again from its row: EP_A2 on the last use, EP_A1 with two uses
        // remaining.
        if (c.drop) EXPECT_EQ(ga->m_GenAwards.Keys(), std::vector<std::string>{c.drop});
        else EXPECT_TRUE(ga->m_GenAwards.Empty());
        // Otherwise an error logged by this case would still be found by the next one.
        Engine::Log::ClearCaptured();
    }
}

// The time left is an int while the saved end is 64 bits wide. An end too far ahead is cut to
// INT_MAX and keeps running; an end in the past, however far, leaves 0 and completes.
TEST_F(GsGatherTest, DamagedEndTimesRestoreWithinTheIntRange) {
    Build();
    struct {
        int64_t timer;
        Status status;
        int last;
    } cases[] = {{INT64_MAX, Status::Gathering, INT_MAX}, {INT64_MIN, Status::Complete, 0},
                 {Now() - 10, Status::Complete, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.timer);
        Rebuild(0, [&](Json& tree) {
            tree["Island"]["MapGoods"][Key(kSource.x, kSource.y)] =
                Json{{"Id", "GA_A1"}, {"Status", 1}, {"Remain", 2}, {"Timer", c.timer}};
        });
        Step();
        GsGather* ga = Source();
        ASSERT_TRUE(ga);
        EXPECT_EQ(ga->m_Status, c.status);
        EXPECT_EQ(ga->Timer()->Last(), c.last);
    }
}

TEST_F(GsGatherTest, FourRunningJobsRestoreAsThreeWithAvatarsAndOneWithoutAndAllComplete) {
    Build();
    // The three cells besides the source's own get a source through the save, whatever stood there
    // before.
    const Cell cells[] = {kSource, {3, 1}, {4, 1}, {3, 2}};
    Rebuild(0, [&](Json& tree) {
        for (int i = 0; i < 4; ++i)
            tree["Island"]["MapGoods"][Key(cells[i].x, cells[i].y)] =
                Json{{"Id", "GA_A1"}, {"Status", 1}, {"Remain", 2}, {"Timer", Now() + 10 * (i + 1)}};
    });
    std::vector<Engine::Ref<GsGather>> jobs;
    std::set<GTipWorker*> avatars;
    for (Cell c : cells) {
        jobs.emplace_back(Source(c));
        ASSERT_TRUE(jobs.back());
        EXPECT_EQ(jobs.back()->m_Status, Status::Gathering);
        // The set keeps different avatars only, so its size of three also proves that no two jobs
        // share one.
        if (GTipWorker* w = jobs.back()->Timer()->TipWorker()) avatars.insert(w);
    }
    EXPECT_EQ(avatars.size(), 3u);
    EXPECT_EQ(jobs[3]->Timer()->TipWorker(), nullptr);
    EXPECT_EQ(jobs[3]->Timer()->Last(), 40);

    // The jobs end after 10, 20, 30 and 40 s, so a single frame at 40 s has to complete them all,
    // the one without an avatar included.
    Engine::Clock::AdvanceSeconds(40);
    Step();
    for (const auto& ga : jobs) EXPECT_EQ(ga->m_Status, Status::Complete);
    for (GTipWorker* w : avatars) EXPECT_FALSE(w->IsBusy());
}

} // namespace
