// A gathering job on the sample design played by touches on the fake clock: GA_AX2 on Fog4_1 with its
// last use left (a 600 s job for 3 energy). The tip opens on a tap, Gather pays and seats a worker,
// the timer tip reprices by the minute, the quick buy, the job timer dialog's Buy, advert and Stop each
// on a fresh copy of the save, the end and the collection, and the job after a restart. Screenshots of
// the open gather tip and of a running job with its worker and a gem price are kept as artefacts.
#include "App/PlayFixture.h"

#include "Engine/Core/Clock.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/Render/Screenshot.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/ToggleImage.h"
#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Tooltip/GTipGABuild.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipGACountUI.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Game/Tooltip/IHoverAward.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"
#include "Support/TimedTestKind.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace PlayThrough {
namespace {

using Status = GsGather::GsStatus;

constexpr Cell kSource{4, 10};
constexpr int kJob = 600;  // the last use's time on the sample design
constexpr int kEnergy = 3; // and its energy

int64_t Seconds() {
    return Kelvo::DateSys::CurrentTimeSeconds();
}

class GatherRoadTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The advert's last use is remembered for the whole run of the game, here of the test binary.
        GTipTimerWorker::lastVideo = 0;
    }

    // The first four islands open with the design's items, GA_AX2 with one use left, and `extra`.
    static Json Goods(const Json& extra = Json::object()) {
        Json goods = Json::object();
        for (const char* island : {"Fog1_1", "Fog2_1", "Fog3_1", "Fog4_1"})
            goods.update(DesignGoods(island));
        goods[Key(kSource)] = {{"Id", "GA_AX2"}, {"Remain", 1}};
        goods.update(extra);
        return goods;
    }
    void StartWith(const Json& goods) {
        WriteSave(
            {{"Exp", 80}, {"Level", 3}, {"Energy", 10}, {"Gem", 20}, {"Coin", 100}},
            {{"MapFogs", {{"Fog1_1", 2}, {"Fog2_1", 2}, {"Fog3_1", 2}, {"Fog4_1", 2}}}, {"MapGoods", goods}});
        Start();
        ASSERT_EQ(Now().level, 3);
        ASSERT_NE(Source(), nullptr) << Errors();
        LookAt(Source()->Position());
    }

    static GsGather* Source(Cell c = kSource) { return dynamic_cast<GsGather*>(At(c)); }
    static GsEleTimer* Job() { return Source()->Timer(); }
    static GTipGABuild* GatherTip() { return GWoldFuncTip::Ins ? GWoldFuncTip::Ins->gTipGA.Get() : nullptr; }
    static GTipTimerWorker* TimerTip() { return Job() ? Job()->TipTimer() : nullptr; }
    static std::string Counter() {
        const GWoldWorker* pool = GWoldWorker::Ins.Get();
        return pool && pool->number ? pool->number->GetText() : "(no counter)";
    }
    // The waiting source's count bar and hint arrow over it.
    static bool WaitingTips() {
        const GsGather* ga = Source();
        return ga && ga->GACount() && Shows(ga->GACount()->GetObject()) && ga->HoverArrow() &&
               Shows(ga->HoverArrow()->GetObject());
    }
    static GBuildTimerDlg* Dialog() { return Kelvo::UIDlgMgr::GetDlg<GBuildTimerDlg>(); }
    static bool Shows(const Engine::SceneObject* o) { return o && o->ActiveInHierarchy(); }
    static bool SeatedOn(const GTipWorker* worker, const Tidewold::Goods* item) {
        return worker && item && worker->GetObject()->Parent() == item->GetObject() &&
               Shows(worker->GetObject());
    }
    static int IdleWorkers() {
        if (!GWoldWorker::Ins) return -1;
        const auto& all = GWoldWorker::Ins->gTipWorkers;
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](const Engine::Ref<GTipWorker>& w) {
            return w && !w->IsBusy() && w->GetObject()->Parent() == GWoldWorker::Ins->GetObject();
        }));
    }
    // Where a picture is drawn among the board's: its sorting layer, then its order.
    using DrawPlace = std::pair<int, int>;
    static DrawPlace DrawnAt(const Engine::Sortable& s) { return {s.SortingLayerID(), s.SortingOrder()}; }
    // A tip's canvas draws at the place of the nearest canvas up its parents that sorts on its own.
    static DrawPlace DrawnAt(const Engine::SceneObject* tip) {
        const auto* own = tip->GetComponentInChildren<Engine::Canvas>(true);
        for (const Engine::SceneObject* o = own ? own->GetObject() : tip; o; o = o->Parent())
            if (const auto* canvas = o->GetComponent<Engine::Canvas>(); canvas && canvas->IsSortRoot())
                return DrawnAt(*canvas);
        return {-1, -1};
    }
    static DrawPlace Picture(const Engine::SceneObject* o) {
        const auto* sprite = o->GetComponentInChildren<Engine::SpriteRenderer>(true);
        return sprite ? DrawnAt(*sprite) : DrawPlace{-1, -1};
    }
    // The count row of the gather tip shows one slot per use.
    static int CountSlotsShown() {
        const GTipGACountUI* row = GatherTip()->mTipCount.Get();
        int n = 0;
        for (const auto& toggle : row->progress) {
            const Engine::SceneObject* slot = toggle->GetObject();
            while (slot->Parent() && slot->Parent() != row->GetObject())
                slot = slot->Parent();
            n += slot->ActiveInHierarchy();
        }
        return n;
    }

    // The price button of the timer tip is the parent of its label.
    static Engine::SceneObject* PriceButton() {
        GTipTimerWorker* tip = TimerTip();
        return tip && tip->lblPrice ? tip->lblPrice->GetTransform()->Parent()->GetObject() : nullptr;
    }

    void LookAt(Engine::Vector3 world) {
        GWoldCamera::Ins->orthoTarget = GWoldCamera::orthoMin;
        GWoldCamera::Ins->SetTarget(world);
        StepSeconds(2.f);
    }
    void TapItem(Cell c) {
        Tidewold::Goods* item = At(c);
        ASSERT_NE(item, nullptr) << Key(c);
        Tap(Finger(item->Position()));
    }
    // A real tap on a button of a world-space tip, at its screen point through the map camera.
    void TapInWorld(const Engine::SceneObject* button) {
        ASSERT_TRUE(Shows(button));
        Tap(WorldToScreen(button->GetTransform()->Position()));
    }

    // A tap on the source opens its tip; its Gather button starts the job.
    void OpenTip() {
        TapItem(kSource);
        StepSeconds(0.3f); // the pop-in is over
        ASSERT_TRUE(GatherTip() && Shows(GatherTip()->GetObject())) << Errors();
    }
    void TapGather() {
        auto* button = GatherTip()->GetObject()->GetComponentInChildren<Kelvo::UIButton>(true);
        ASSERT_NE(button, nullptr);
        TapInWorld(button->GetObject());
        StepSeconds(0.3f);
        ASSERT_EQ(Source()->m_Status, Status::Gathering) << Errors();
    }
    void Gather() {
        OpenTip();
        TapGather();
    }

    // The clock on to one second before `left` is left, then the frames up to and through the tick
    // of that second.
    void RunTo(int left) {
        GsEleTimer* timer = Job();
        ASSERT_NE(timer, nullptr);
        Engine::Clock::AdvanceSeconds(timer->Last() - left - 1);
        StepSeconds(1.f);
        ASSERT_EQ(timer->Last(), left);
    }
    // The item tap while the price is past the quick buy opens the job timer dialog.
    GBuildTimerDlg* OpenDialog() {
        TapItem(kSource);
        StepSeconds(0.5f); // the enter animation is over
        GBuildTimerDlg* dlg = Dialog();
        EXPECT_TRUE(dlg && dlg->IsShowing()) << Errors();
        return dlg && dlg->IsShowing() ? dlg : nullptr;
    }

    // Items of the last use's drop list on the board.
    static int MidDrops() {
        int n = 0;
        for (const auto& [key, id] : Items())
            n += id == "EP_A2" || id == "EP_B2" || id == "EP_C2" || id == "EP_D1";
        return n;
    }

    static void OpenCoinBuff() {
        MMActive::MABuffer& buff = OwnMapMajor::Ins().Active.Buffer;
        buff.Id = BufferType::CoinUp;
        buff.Trigger = Seconds() - 1;
        buff.Time = Seconds() + 3600;
        EvActive::Ins().OnAtvBuffOpen.Raise(BufferType::CoinUp);
    }
};

// Tap, Gather, the repricing by the minute, the end, the avatar's leave and the collection.
TEST_F(GatherRoadTest, TheLastUseGathersTenMinutesRepricedByTheMinuteAndIsCollected) {
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods()));
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_TRUE(WaitingTips()) << "below level 4";
    ASSERT_NO_FATAL_FAILURE(OpenTip());
    EXPECT_FALSE(Source()->GACount() && Shows(Source()->GACount()->GetObject())) << "the tip shows the uses";
    EXPECT_EQ(GatherTip()->mLblEnergy->GetText(), std::to_string(kEnergy));
    EXPECT_EQ(GatherTip()->mLblTime->GetText(), "10:00");
    EXPECT_TRUE(Shows(GatherTip()->mLblTime->GetObject())) << "the last use shows its time";
    EXPECT_EQ(CountSlotsShown(), 4) << "one slot per use of GA_AX2";
    EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("gather-tip.png")));

    ASSERT_NO_FATAL_FAILURE(TapGather());
    EXPECT_EQ(Now().energy, 10 - kEnergy);
    EXPECT_FALSE(Shows(GatherTip()->GetObject()));
    GsEleTimer* timer = Job();
    EXPECT_TRUE(SeatedOn(timer->TipWorker(), Source()));
    EXPECT_EQ(Counter(), "1/2");
    GTipTimerWorker* tip = TimerTip();
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(Shows(tip->GetObject()));
    EXPECT_EQ(tip->lblTimer->GetText(), "10:00");
    EXPECT_TRUE(Shows(tip->icoVideo->GetObject())) << "a long job offers the advert";
    EXPECT_FALSE(Shows(PriceButton())) << "6 gems are paid in the dialog only";
    EXPECT_EQ(timer->Price(), 6);

    std::vector<int> prices;
    const Engine::EventToken listening = timer->OnPriceUpdate.Add([&](int p) { prices.push_back(p); });
    struct Stage {
        int left, price;
        bool button;
        std::string label;
    };
    const Stage stages[] = {{570, 6, false, ""},    {569, 3, true, "[2]3"}, {300, 3, true, "[2]3"},
                            {271, 3, true, "[2]3"}, {270, 1, true, "[2]1"}, {31, 1, true, "[2]1"},
                            {30, 0, true, "Free"}};
    for (const Stage& s : stages) {
        SCOPED_TRACE(s.left);
        ASSERT_NO_FATAL_FAILURE(RunTo(s.left));
        EXPECT_EQ(timer->Price(), s.price);
        EXPECT_EQ(tip->lblTimer->GetText(), Kelvo::ExtSysBaseType::TimerToHHMMSS(s.left, false));
        EXPECT_EQ(Shows(PriceButton()), s.button);
        if (s.button) {
            EXPECT_EQ(tip->lblPrice->original, s.label);
        }
        if (s.left == 569) {
            EXPECT_GT(DrawnAt(tip->GetObject()), Picture(Source()->GetObject()))
                << "the tip is drawn over its item";
            EXPECT_GT(DrawnAt(tip->GetObject()), Picture(timer->TipWorker()->GetObject()))
                << "and over its worker";
            EXPECT_TRUE(Engine::Screenshot::Capture(ArtefactPath("gather-job-timer.png")));
        }
    }
    timer->OnPriceUpdate.Remove(listening);
    EXPECT_EQ(prices, (std::vector<int>{3, 3, 1, 1, 0})) << "one price event per rounded minute reached";
    EXPECT_FALSE(Shows(tip->icoVideo->GetObject())) << "no advert on a free finish";

    // The first frame at the end completes the job, not one before; the worker goes back idle.
    GTipWorker* worker = timer->TipWorker();
    Engine::Clock::AdvanceSeconds(timer->Last() - 1);
    Step();
    EXPECT_EQ(Source()->m_Status, Status::Gathering);
    Engine::Clock::AdvanceSeconds(1);
    Step();
    EXPECT_EQ(Source()->m_Status, Status::Complete);
    EXPECT_FALSE(worker->IsBusy());
    EXPECT_FALSE(SeatedOn(worker, Source()));
    StepSeconds(0.5f);
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_EQ(IdleWorkers(), 3);
    EXPECT_FALSE(timer->TipTimer());
    ASSERT_TRUE(Source()->HoverAward());
    EXPECT_TRUE(Source()->HoverAward()->IsActive()) << "the drops wait in a bubble";
    auto* bubble = dynamic_cast<GTipHoverRwd*>(Source()->HoverAward());
    ASSERT_NE(bubble, nullptr);
    EXPECT_GT(DrawnAt(bubble->GetObject()), Picture(Source()->GetObject()))
        << "the bubble is drawn over its item";

    // The tap collects: the last use's two drops are on the board and the source is gone.
    const int drops = MidDrops();
    TapItem(kSource);
    StepSeconds(2.f);
    EXPECT_FALSE(Source());
    EXPECT_EQ(MidDrops(), drops + 2);
    EXPECT_EQ(Now().exp, 80 + 2);
    EXPECT_EQ(Now().energy, 10 - kEnergy);
    EXPECT_EQ(Errors(), "");
}

// A tap on an empty cell closes the tip without a job: nothing is paid and the waiting tips come back.
TEST_F(GatherRoadTest, ATapBesideTheOpenTipClosesItAndTheSourceWaitsAgain) {
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods()));
    ASSERT_NO_FATAL_FAILURE(OpenTip());
    constexpr Cell kEmpty{5, 10};
    ASSERT_TRUE(IsFree(kEmpty));
    Tap(WorldToScreen(Map().grids.At(Key(kEmpty))->Position()));
    StepSeconds(0.5f);
    EXPECT_FALSE(Shows(GatherTip()->GetObject()));
    EXPECT_EQ(Source()->m_Status, Status::Wait);
    EXPECT_TRUE(WaitingTips());
    EXPECT_EQ(Now().energy, 10);
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_EQ(Errors(), "");
}

// An earlier use: a 2 s job with the worker and no timer tip, the drops, and the source waiting again.
TEST_F(GatherRoadTest, AnEarlierUseGathersTwoSecondsAndTheSourceWaitsForItsNextUse) {
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods({{Key(kSource), {{"Id", "GA_AX2"}, {"Remain", 4}}}})));
    ASSERT_NO_FATAL_FAILURE(OpenTip());
    EXPECT_EQ(GatherTip()->mLblEnergy->GetText(), "2");
    EXPECT_FALSE(Shows(GatherTip()->mLblTime->GetObject())) << "only the last use shows its time";
    ASSERT_NO_FATAL_FAILURE(TapGather());
    EXPECT_EQ(Now().energy, 10 - 2);
    EXPECT_EQ(Job()->Last(), 2);
    EXPECT_TRUE(SeatedOn(Job()->TipWorker(), Source()));
    EXPECT_FALSE(TimerTip()) << "no timer tip for the last seconds";

    StepSeconds(2.5f);
    ASSERT_EQ(Source()->m_Status, Status::Complete);
    const size_t items = Items().size();
    TapItem(kSource);
    StepSeconds(1.f);
    ASSERT_NE(Source(), nullptr) << "three uses are left";
    EXPECT_EQ(Source()->Remain, 3);
    EXPECT_EQ(Source()->m_Status, Status::Wait);
    EXPECT_GT(Items().size(), items) << "the drops are on the board";
    EXPECT_TRUE(WaitingTips());
    EXPECT_EQ(Now().exp, 80 + 2);
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_EQ(Errors(), "");
}

// A buy at some seconds left and what it leaves of 20 gems and 100 coins, without and with the coin buff.
struct BuyCase {
    std::string name;
    int left;
    bool buff;
    std::string label;
    int gem, coin;
};

void PrintTo(const BuyCase& c, std::ostream* out) {
    *out << c.name;
}

class GatherRoadBuyTest : public GatherRoadTest, public ::testing::WithParamInterface<BuyCase> {};

class GatherRoadQuickBuyTest : public GatherRoadBuyTest {};

// The quick buy at 3, or free in the last half-minute: the tip's button pays and the job ends on the next
// frame.
TEST_P(GatherRoadQuickBuyTest, PaysOnceWithoutTheDialog) {
    const BuyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods()));
    ASSERT_NO_FATAL_FAILURE(Gather());
    ASSERT_NO_FATAL_FAILURE(RunTo(c.left));
    if (c.buff) OpenCoinBuff();
    Step();
    ASSERT_TRUE(Shows(PriceButton()));
    EXPECT_EQ(TimerTip()->lblPrice->original, c.label);
    TapInWorld(PriceButton());
    EXPECT_EQ(Now().gem, c.gem);
    EXPECT_EQ(Now().coin, c.coin);
    EXPECT_FALSE(Dialog() && Dialog()->IsShowing()) << "the quick buy needs no dialog";
    StepFrames(2);
    EXPECT_EQ(Source()->m_Status, Status::Complete) << "finished on the next frame";
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(GatherRoad, GatherRoadQuickBuyTest,
                         ::testing::Values(BuyCase{"Gems", 569, false, "[2]3", 17, 100},
                                           BuyCase{"Coins", 569, true, "[1]15", 20, 85},
                                           BuyCase{"Free", 30, false, "Free", 20, 100}),
                         [](const auto& info) { return info.param.name; });

class GatherRoadDialogBuyTest : public GatherRoadBuyTest {};

// At 6 an item tap opens the dialog; its Buy pays once for two taps, the second in its exit animation.
TEST_P(GatherRoadDialogBuyTest, PaysOnceAndCloses) {
    const BuyCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods()));
    ASSERT_NO_FATAL_FAILURE(Gather());
    if (c.buff) OpenCoinBuff();
    GBuildTimerDlg* dlg = OpenDialog();
    ASSERT_NE(dlg, nullptr);
    EXPECT_EQ(dlg->lblPrice->original, c.label);
    EXPECT_EQ(dlg->lblTimer->GetText().substr(0, 3), "09:");
    TapButton(dlg->btnPrice.Get());
    TapButton(dlg->btnPrice.Get());
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_EQ(Now().gem, c.gem);
    EXPECT_EQ(Now().coin, c.coin);
    StepSeconds(0.5f);
    ASSERT_NE(Source(), nullptr);
    EXPECT_EQ(Source()->m_Status, Status::Complete);
    EXPECT_EQ(Errors(), "");
}

INSTANTIATE_TEST_SUITE_P(GatherRoad, GatherRoadDialogBuyTest,
                         ::testing::Values(BuyCase{"Gems", kJob, false, "[2]6", 14, 100},
                                           BuyCase{"Coins", kJob, true, "[1]30", 20, 70}),
                         [](const auto& info) { return info.param.name; });

// The dialog's advert through the host: 900 s off a 600 s job finishes it; a failed advert does nothing.
TEST_F(GatherRoadTest, TheDialogsAdvertTakesFifteenMinutesOff) {
    Engine::ScriptedHost& host = Engine::ScriptedHost::Install();
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods()));
    ASSERT_NO_FATAL_FAILURE(Gather());
    GBuildTimerDlg* dlg = OpenDialog();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Shows(dlg->btnVideo->GetObject()));

    TapButton(dlg->btnVideo.Get());
    ASSERT_EQ(host.CallsTo("AdRewardShow").size(), 1u);
    host.Send({{"Method", "CbAdRewardRst"}, {"IsOk", 0}});
    StepFrames(2);
    EXPECT_TRUE(dlg->IsShowing()) << "no reward, no change";
    EXPECT_GT(Job()->Last(), kJob - 10);

    const int64_t end = Job()->EndTime();
    TapButton(dlg->btnVideo.Get());
    ASSERT_EQ(host.CallsTo("AdRewardShow").size(), 2u);
    host.Send({{"Method", "CbAdRewardRst"}, {"IsOk", 1}});
    StepFrames(2);
    EXPECT_EQ(Job()->EndTime(), end - GBuildTimerDlg::VideoSkip);
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_EQ(Now().gem, 20);
    StepSeconds(0.5f);
    EXPECT_EQ(Source()->m_Status, Status::Complete);
    EXPECT_EQ(Errors(), "");
}

// Stop gives the 3 energy back, the source waits again and its worker is free.
TEST_F(GatherRoadTest, TheDialogsStopGivesTheEnergyBack) {
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods()));
    ASSERT_NO_FATAL_FAILURE(Gather());
    ASSERT_EQ(Now().energy, 10 - kEnergy);
    GBuildTimerDlg* dlg = OpenDialog();
    ASSERT_NE(dlg, nullptr);
    ASSERT_TRUE(Shows(dlg->btnStop->GetObject()));
    TapButton(dlg->btnStop.Get());
    StepSeconds(0.5f);
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_EQ(Now().energy, 10);
    EXPECT_EQ(Now().gem, 20);
    EXPECT_EQ(Source()->m_Status, Status::Wait);
    EXPECT_TRUE(WaitingTips());
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_EQ(IdleWorkers(), 3);
    EXPECT_FALSE(Job()->TipTimer());
    EXPECT_EQ(Errors(), "");
}

// After the exit save and a start 100 s later the job runs on with its worker, nothing paid again.
TEST_F(GatherRoadTest, AJobRunsOnWithItsWorkerAfterTheExitSaveAndARestart) {
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods()));
    ASSERT_NO_FATAL_FAILURE(Gather());
    const int64_t end = Job()->EndTime();
    const Balances paid = Now();
    ExitByDialog();

    Restart(Content::RegisterAll, 100);
    BootToBoard();
    ASSERT_NE(Source(), nullptr) << Errors();
    EXPECT_EQ(Source()->m_Status, Status::Gathering);
    EXPECT_EQ(Job()->EndTime(), end);
    EXPECT_LE(Job()->Last(), kJob - 100);
    EXPECT_GT(Job()->Last(), kJob - 110);
    EXPECT_EQ(Now(), paid);
    StepSeconds(0.5f);
    EXPECT_TRUE(SeatedOn(Job()->TipWorker(), Source()));
    ASSERT_TRUE(TimerTip());
    EXPECT_TRUE(Shows(TimerTip()->GetObject()));
    EXPECT_EQ(Counter(), "1/2");

    Engine::Clock::AdvanceSeconds(Job()->Last());
    StepSeconds(0.5f);
    EXPECT_EQ(Source()->m_Status, Status::Complete);
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_EQ(Now(), paid);
    EXPECT_EQ(Errors(), "");
}

// Four jobs in the save and three avatars: the fourth runs on without one, and all complete.
TEST_F(GatherRoadTest, FourRestoredJobsRunAsThreeWithWorkersAndOneWithoutAndAllComplete) {
    const int64_t now = Seconds();
    const std::vector<Cell> sources{kSource, {5, 10}, {3, 5}, {5, 2}};
    const Json jobs = {
        {Key(sources[0]), {{"Id", "GA_AX2"}, {"Status", 1}, {"Remain", 1}, {"Timer", now + 600}}},
        {Key(sources[1]), {{"Id", "GA_AX2"}, {"Status", 1}, {"Remain", 3}, {"Timer", now + 25}}},
        {Key(sources[2]), {{"Id", "GA_AXX2"}, {"Status", 1}, {"Remain", 5}, {"Timer", now + 120}}},
        {Key(sources[3]), {{"Id", "GA_XX1"}, {"Status", 1}, {"Remain", 2}, {"Timer", now + 90}}}};
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods(jobs)));
    int withWorker = 0;
    for (Cell c : sources) {
        SCOPED_TRACE(Key(c));
        GsGather* ga = Source(c);
        ASSERT_NE(ga, nullptr);
        EXPECT_EQ(ga->m_Status, Status::Gathering);
        ASSERT_TRUE(ga->Timer()->TipTimer()) << "every job shows its timer";
        EXPECT_TRUE(Shows(ga->Timer()->TipTimer()->GetObject()));
        if (SeatedOn(ga->Timer()->TipWorker(), ga)) ++withWorker;
    }
    EXPECT_EQ(withWorker, 3);
    EXPECT_EQ(Counter(), "0/2");
    EXPECT_EQ(Source(sources[1])->Timer()->TipTimer()->lblPrice->original, "Free")
        << "in its last half-minute";

    Engine::Clock::AdvanceSeconds(600);
    StepSeconds(0.5f);
    for (Cell c : sources) {
        EXPECT_EQ(Source(c)->m_Status, Status::Complete) << Key(c);
    }
    EXPECT_EQ(IdleWorkers(), 3);
    EXPECT_EQ(Counter(), "2/2");
    EXPECT_EQ(Errors(), "");
}

// A job started without a worker, rebuilt from its save object, takes an idle worker and runs on.
TEST_F(GatherRoadTest, AWorkerlessJobRebuiltFromItsSaveTakesAnIdleWorker) {
    ASSERT_NO_FATAL_FAILURE(StartWith(Goods()));
    const DGoodsItem* row = ResFunc::Ins().GoodsById("HOME_A1");
    ASSERT_NE(row, nullptr);
    constexpr Cell kHome{5, 10};
    ASSERT_TRUE(IsFree(kHome));
    auto* kind = TestSupport::TimedTestKind::Place(Map(), *row, Key(kHome));
    ASSERT_NE(kind, nullptr);
    kind->Timer()->OnWorkerStart(nullptr, 300);
    StepSeconds(0.5f);
    EXPECT_FALSE(kind->Timer()->TipWorker());
    ASSERT_TRUE(kind->Timer()->TipTimer());
    EXPECT_EQ(Counter(), "2/2");

    const Json saved = kind->ToData();
    const int64_t end = kind->Timer()->EndTime();
    GWoldGameAR::MojTileRemove(kind);
    kind->DeSpawn();
    StepFrames(2);
    ASSERT_TRUE(IsFree(kHome));
    auto* again = TestSupport::TimedTestKind::Place(Map(), *row, Key(kHome), saved);
    ASSERT_NE(again, nullptr);
    StepSeconds(0.5f);
    EXPECT_EQ(again->Timer()->EndTime(), end);
    EXPECT_TRUE(SeatedOn(again->Timer()->TipWorker(), again));
    EXPECT_EQ(Counter(), "1/2");

    Engine::Clock::AdvanceSeconds(again->Timer()->Last());
    StepSeconds(0.5f);
    EXPECT_EQ(again->Completed, 1);
    EXPECT_EQ(IdleWorkers(), 3);
    EXPECT_EQ(Errors(), "");
}

} // namespace
} // namespace PlayThrough
