// Each producer of the sample design played through its life by touches and clock steps, one row at a
// time. After every row the game quits through its save hook and starts again on the written file, and
// the same state is asserted on the rebuilt board: status, uses left, the job's end, avatar and tips,
// balances, and the drops on the free cells nearest the producer.
#include "App/ProducerFixture.h"

#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/UI/UIAtlas.h"
#include "Scripts/Data/Model/MMActive.h"
#include "Scripts/Dialog/Moject/BoxOpenDlg.h"
#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"
#include "Scripts/GUI/GWoldUIEnergy.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/Tooltip/GTipGABuild.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipMining.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsBox.h"
#include "Scripts/Moject/GsGather.h"
#include "Scripts/Moject/GsMine.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace PlayThrough {
namespace {

using ProducerRoadTest = ProducerFixture;

// GA_AX2, four uses: the first three are two-second jobs of 2, 2 and 3 energy whose drops wait to be
// collected; the last is a ten-minute job, stopped once through the job dialog and run again to its end.
// Its collection throws the last drops, the first on its own cell, and the source goes.
TEST_F(ProducerRoadTest, GatheringSourceUsedToTheEndWithAStopThroughTheJobDialog) {
    ASSERT_NO_FATAL_FAILURE(StartOnFixture());
    // For people: the fixture as the game saves it, for `./play --data-dir <artefacts>/producer-fixture`.
    ASSERT_TRUE(MonoArchive::Ins->SaveData(false, {}, true));
    KeepSaveAs("producer-fixture");
    GsGather* source = dynamic_cast<GsGather*>(Find("GA_AX2"));
    ASSERT_NE(source, nullptr) << Errors();
    const std::string key = source->Coord();
    const Cell cell = source->Grid();
    LookAt(source->Position());
    auto ga = [&] { return dynamic_cast<GsGather*>(Find("GA_AX2")); };
    auto gatherTip = [] { return GWoldFuncTip::Ins ? GWoldFuncTip::Ins->gTipGA.Get() : nullptr; };

    int exp = kExp, energy = kEnergy;
    auto gather = [&](int cost) {
        TapItem(ga());
        StepSeconds(0.3f);
        ASSERT_TRUE(gatherTip() && Shows(gatherTip()->GetObject())) << Errors();
        TapTipButton(gatherTip());
        StepSeconds(0.3f);
        energy -= cost;
    };
    auto collect = [&](bool last) {
        GsGather* g = ga();
        ASSERT_EQ(g->m_Status, GsGather::GsStatus::Complete);
        const std::multiset<std::string> prepared = Expanded(g->m_GenAwards);
        const int gain = g->DGA.Exp;
        std::set<std::string> before = FreeCells();
        if (last) before.insert(key);
        TapItem(g);
        StepSeconds(2.f);
        const auto drops = DropsSince(before);
        EXPECT_EQ(IdsOf(drops), prepared) << "the prepared drops, each on a free cell";
        EXPECT_TRUE(OnNearestFree(drops, cell, before, last));
        if (last) {
            EXPECT_TRUE(drops.count(key)) << "the first drop takes the source's cell";
        }
        exp += gain;
    };

    // An earlier use: gathered for its energy, its 2 s job over.
    auto twoSeconds = [&](int cost) -> std::function<void()> {
        return [&gather, this, cost] {
            gather(cost);
            StepSeconds(3.f);
        };
    };

    struct Row {
        std::string name;
        std::function<void()> act;
        int status, remain, job;
        std::string counter;
        bool bubble, countBar;
    };
    const int W = 0, G = 1, C = 2;
    const std::vector<Row> rows = {
        {"first use gathered", twoSeconds(2), C, 4, 0, "2/2", true, false},
        {"first drops", [&] { collect(false); }, W, 3, 0, "2/2", false, true},
        {"second use gathered", twoSeconds(2), C, 3, 0, "2/2", true, false},
        {"second drops", [&] { collect(false); }, W, 2, 0, "2/2", false, true},
        {"third use gathered", twoSeconds(3), C, 2, 0, "2/2", true, false},
        {"third drops", [&] { collect(false); }, W, 1, 0, "2/2", false, true},
        {"last use started", [&] { gather(3); }, G, 1, 600, "1/2", false, false},
        {"stopped in the job dialog",
         [&] {
             TapItem(ga());
             StepSeconds(0.5f);
             GBuildTimerDlg* dlg = Kelvo::UIDlgMgr::GetDlg<GBuildTimerDlg>();
             ASSERT_TRUE(dlg && dlg->IsShowing()) << Errors();
             ASSERT_TRUE(Shows(dlg->btnStop->GetObject()));
             TapButton(dlg->btnStop.Get());
             StepSeconds(0.5f);
             EXPECT_FALSE(dlg->IsShowing());
             energy += 3;
         },
         W, 1, 0, "2/2", false, true},
        {"last use started again", [&] { gather(3); }, G, 1, 600, "1/2", false, false},
        {"half-way", [&] { ClockStep(300); }, G, 1, 300, "1/2", false, false},
        {"gathered", [&] { ClockStep(ga()->Timer()->Last()); }, C, 1, 0, "2/2", true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(r.act());
        const Expect e{r.status, r.remain, r.job, energy, exp, r.counter, r.bubble, r.countBar};
        ASSERT_NO_FATAL_FAILURE(ExpectState(ga(), e));
        SCOPED_TRACE("after the restart");
        ASSERT_NO_FATAL_FAILURE(RestartAndExpect("GA_AX2", e));
        LookAt(ga()->Position());
    }

    // The last collection: the source goes and leaves its first drop on its cell.
    ASSERT_NO_FATAL_FAILURE(collect(true));
    EXPECT_EQ(ga(), nullptr);
    EXPECT_EQ(Now().exp, exp);
    EXPECT_EQ(Now().energy, energy);
    ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
    EXPECT_EQ(ga(), nullptr);
    EXPECT_NE(SavedItem(key), nullptr);
    EXPECT_NE(SavedItem(key)["Id"], "GA_AX2");
    EXPECT_EQ(Now().exp, exp);
    EXPECT_EQ(Errors(), "");
}

// RE_A1, three runs of 4 energy and a 2 s job each, the last with the mine's final drops; then the
// scaffold, the rebuild by the build tip's worker for ten minutes, and the mine full again.
TEST_F(ProducerRoadTest, MineRunThreeTimesThenRebuiltUnderItsScaffold) {
    ASSERT_NO_FATAL_FAILURE(StartOnFixture());
    auto mine = [] { return dynamic_cast<GsMine*>(Find("RE_A1")); };
    ASSERT_NE(mine(), nullptr) << Errors();
    const std::string key = mine()->Coord();
    const Cell anchor = mine()->Grid();
    std::set<std::string> four;
    for (const auto& [k, g] : Map().items)
        if (g.Get() == mine()) four.insert(k);
    ASSERT_EQ(four.size(), 4u);
    LookAt(mine()->Position());
    auto tips = [] { return GWoldFuncTip::Ins.Get(); };
    auto scaffold = [&] { return mine()->GetObject()->FindChild(GsMine::ScaffoldName) != nullptr; };

    const int exp = kExp; // a mine's runs give no experience
    int energy = kEnergy;
    auto run = [&] {
        TapItem(mine());
        StepSeconds(0.3f); // the tap squash, then the tip
        ASSERT_TRUE(tips()->gTipMining->IsShown()) << Errors();
        TapTipButton(tips()->gTipMining.Get());
        energy -= 4;
        StepSeconds(3.f); // the run's 2 s job
    };
    auto collect = [&] {
        GsMine* m = mine();
        ASSERT_EQ(m->Status, GsMine::GsStatus::GAComplete);
        const std::multiset<std::string> prepared = Expanded(m->m_GenAwards);
        const std::set<std::string> before = FreeCells();
        TapItem(m);
        StepSeconds(2.f);
        const auto drops = DropsSince(before);
        EXPECT_EQ(IdsOf(drops), prepared);
        EXPECT_TRUE(OnNearestFree(drops, anchor, before));
        for (const std::string& k : four) {
            EXPECT_EQ(Map().items.At(k).Get(), mine()) << "the mine keeps its four cells";
        }
    };

    // The build tip of a used-up mine seats a worker for the rebuild.
    auto startRebuild = [&] {
        TapItem(mine());
        StepSeconds(0.3f);
        ASSERT_TRUE(tips()->gTipBuild && Shows(tips()->gTipBuild->GetObject())) << Errors();
        TapTipButton(tips()->gTipBuild.Get());
        StepSeconds(0.3f);
    };
    auto toEnd = [&] { ClockStep(mine()->Timer()->Last()); };

    struct Row {
        std::string name;
        std::function<void()> act;
        GsMine::GsStatus status;
        int remain, job;
        std::string counter;
        bool bubble, countBar, scaffold;
        std::vector<std::string> finalDrops; // ids the prepared drops hold besides the run's
    };
    using S = GsMine::GsStatus;
    const std::vector<Row> rows = {
        {"first run", run, S::GAComplete, 3, 0, "2/2", true, false, false, {}},
        {"first drops", collect, S::GAWait, 2, 0, "2/2", false, true, false, {}},
        {"second run", run, S::GAComplete, 2, 0, "2/2", true, false, false, {}},
        {"second drops", collect, S::GAWait, 1, 0, "2/2", false, true, false, {}},
        {"third run", run, S::GAComplete, 1, 0, "2/2", true, false, false, {"BOX_A1"}},
        {"third drops", collect, S::BuildNeed, 0, 0, "2/2", false, false, true, {}},
        {"rebuild started", startRebuild, S::Building, 0, 600, "1/2", false, false, true, {}},
        {"rebuild half-way", [&] { ClockStep(300); }, S::Building, 0, 300, "1/2", false, false, true, {}},
        {"rebuilt", toEnd, S::GAWait, 3, 0, "2/2", false, true, false, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_NO_FATAL_FAILURE(r.act());
        const Expect e{
            static_cast<int>(r.status), r.remain, r.job, energy, exp, r.counter, r.bubble, r.countBar};
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass ? "after the restart" : "before the quit");
            if (pass) {
                ASSERT_NO_FATAL_FAILURE(RestartAndExpect("RE_A1", e));
            } else {
                ASSERT_NO_FATAL_FAILURE(ExpectState(mine(), e));
            }
            EXPECT_EQ(mine()->Coord(), key);
            EXPECT_EQ(scaffold(), r.scaffold);
            for (const std::string& id : r.finalDrops) {
                EXPECT_TRUE(mine()->m_GenAwards.Contains(id)) << id;
            }
        }
        LookAt(mine()->Position());
    }
    EXPECT_EQ(Errors(), "");
}

// The one-tap items, each tapped once where the design puts it: the reward item pays its 10 coins, the
// cook throws its recipe from its own cell and counts as owned, the battery starts half an hour of
// infinite energy that makes a mine's run free. Each goes from the board and from the file.
TEST_F(ProducerRoadTest, OneTapItemsDoTheirJobOnceAndLeave) {
    ASSERT_NO_FATAL_FAILURE(StartOnFixture());
    struct Row {
        std::string id;
        int coin;                         // coins paid
        std::multiset<std::string> drops; // thrown, the first on the item's own cell
        bool infinite;                    // half an hour of infinite energy
    };
    const std::vector<Row> rows = {
        {"EP_B1", 10, {}, false},
        {"EQ_A1", 0, {"EP_A2", "BOX_A1"}, false},
        {"EX_A1", 0, {}, true},
    };
    int coin = kCoin;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.id);
        Goods* item = Find(r.id);
        ASSERT_NE(item, nullptr) << "the design puts one on the open islands";
        const std::string key = item->Coord();
        const Cell cell = item->Grid();
        const int items = CountOf(r.id);
        const int owned = Owned(r.id);
        LookAt(item->Position());
        std::set<std::string> before = FreeCells();
        before.insert(key);
        TapItem(item);
        StepSeconds(2.f);
        coin += r.coin;
        const auto drops = DropsSince(before);
        for (int pass = 0; pass < 2; ++pass) {
            SCOPED_TRACE(pass ? "after the restart" : "before the quit");
            EXPECT_EQ(CountOf(r.id), items - 1);
            EXPECT_EQ(Now().coin, coin);
            EXPECT_EQ(Now().energy, kEnergy);
            EXPECT_EQ(Now().gem, kGem);
            EXPECT_EQ(IdsOf(DropsSince(before)), r.drops);
            EXPECT_EQ(DropsSince(before), drops) << "the drops stay where they landed";
            if (r.drops.empty()) {
                EXPECT_FALSE(Map().items.Contains(key)) << "its cell is free";
            } else {
                EXPECT_TRUE(drops.count(key)) << "the first drop takes the item's cell";
                EXPECT_TRUE(OnNearestFree(drops, cell, before, true));
            }
            if (r.id == "EQ_A1") {
                EXPECT_EQ(Owned(r.id), owned + 1) << "a cooked recipe counts its equipment";
            }
            if (r.infinite) {
                const int64_t left = OwnMapMajor::Ins().Active.Infinite;
                EXPECT_LE(left, 1800);
                EXPECT_GT(left, 1790);
                // The widget shows the second before the tick took it.
                EXPECT_EQ(GWoldUIEnergy::Ins->lblTimer->label->GetText(),
                          Kelvo::ExtSysBaseType::TimerToMMSS(static_cast<int>(left) + 1));
            }
            if (!pass) {
                ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
            }
        }
        const Json saved = SavedItem(key);
        EXPECT_TRUE(saved.is_null() || saved["Id"] != r.id) << "gone from the file";
    }

    // Under infinite energy a mine's run takes its worker and no energy.
    GsMine* mine = dynamic_cast<GsMine*>(Find("RE_A1"));
    ASSERT_NE(mine, nullptr);
    LookAt(mine->Position());
    TapItem(mine);
    StepSeconds(0.3f);
    ASSERT_TRUE(GWoldFuncTip::Ins->gTipMining->IsShown());
    TapTipButton(GWoldFuncTip::Ins->gTipMining.Get());
    StepSeconds(0.3f);
    EXPECT_EQ(mine->Status, GsMine::GsStatus::GADoing);
    EXPECT_EQ(Now().energy, kEnergy);
    EXPECT_EQ(Errors(), "");
}

// BOX_A1: a tap shows what it may yield and changes nothing, in the board or the file; Open, once the
// dialog has closed, throws its drops from its own cell onto the nearest free cells and the box goes.
TEST_F(ProducerRoadTest, BoxShownThenOpenedThroughItsDialog) {
    ASSERT_NO_FATAL_FAILURE(StartOnFixture());
    GsBox* box = dynamic_cast<GsBox*>(Find("BOX_A1"));
    ASSERT_NE(box, nullptr) << Errors();
    const std::string key = box->Coord();
    const Cell cell = box->Grid();
    const int boxes = CountOf("BOX_A1");
    LookAt(box->Position());
    const Json savedBefore = SavedItem(key);
    auto dialog = [] { return Kelvo::UIDlgMgr::GetDlg<BoxOpenDlg>(); };

    // The tap: the dialog with one cell per goods it may yield; the box stays, unrolled.
    TapItem(box);
    StepSeconds(0.5f);
    ASSERT_TRUE(dialog() && dialog()->IsShowing()) << Errors();
    EXPECT_EQ(dialog()->CellCount(), static_cast<int>(dialog()->m_Maybe.size()));
    EXPECT_FALSE(dialog()->m_Maybe.empty());
    EXPECT_EQ(CountOf("BOX_A1"), boxes);
    ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
    EXPECT_FALSE(dialog() && dialog()->IsShowing()) << "a dialog is not saved";
    box = dynamic_cast<GsBox*>(Find("BOX_A1"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->Coord(), key);
    EXPECT_EQ(SavedItem(key), savedBefore) << "the box is saved as it was";
    EXPECT_EQ(CountOf("BOX_A1"), boxes);

    // Open: the drops once the dialog is gone, the first on the box's cell.
    LookAt(box->Position());
    TapItem(box);
    StepSeconds(0.5f);
    ASSERT_TRUE(dialog() && dialog()->IsShowing());
    std::set<std::string> before = FreeCells();
    before.insert(key);
    TapButton(dialog()->btnOpen.Get());
    StepSeconds(2.f);
    EXPECT_FALSE(dialog()->IsShowing());
    const auto drops = DropsSince(before);
    ASSERT_FALSE(drops.empty()) << Errors();
    EXPECT_TRUE(drops.count(key)) << "the first drop takes the box's cell";
    EXPECT_TRUE(OnNearestFree(drops, cell, before, true));
    EXPECT_EQ(CountOf("BOX_A1"), boxes - 1 + static_cast<int>(IdsOf(drops).count("BOX_A1")));
    const Balances opened = Now();
    ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
    EXPECT_EQ(DropsSince(before), drops) << "the drops are saved where they landed";
    EXPECT_NE(SavedItem(key)["Id"], "BOX_A1");
    EXPECT_EQ(Now(), opened);
    EXPECT_EQ(Errors(), "");
}

// FARMER_A1: a saved token queues its action again when the board loads; it grants one base worker
// (two at most) and leaves the board and the file.
TEST_F(ProducerRoadTest, WorkerTokenQueuesAgainAfterARestartAndLeaves) {
    ASSERT_NO_FATAL_FAILURE(StartOnFixture());
    // The boot's second is not enough: the token waits 2 s before it queues.
    EXPECT_EQ(CountOf("FARMER_A1"), 1) << Errors();
    const int workers = OwnProfile::Ins().Worker;
    ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
    StepSeconds(3.f);
    EXPECT_EQ(CountOf("FARMER_A1"), 0) << "recycled";
    EXPECT_EQ(OwnProfile::Ins().Worker, std::min(workers + 1, 2)) << "two base workers at most";
    const std::string counter = Counter();
    ASSERT_NO_FATAL_FAILURE(QuitAndRestart());
    EXPECT_EQ(CountOf("FARMER_A1"), 0);
    EXPECT_EQ(OwnProfile::Ins().Worker, std::min(workers + 1, 2));
    EXPECT_EQ(Counter(), counter);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
