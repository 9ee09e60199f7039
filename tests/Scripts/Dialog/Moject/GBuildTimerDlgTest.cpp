// The job timer dialog on running jobs of the small board: its advert captions, prices and buttons,
// the advert through the scripted host, and Stop.
#include "Scripts/Game/Tooltip/JobBoard.h"

#include "Content/Moject/TimerDlgTemplates.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/UI/Text.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvMoject.h"

#include <string>

using namespace Tidewold;

namespace {

class GBuildTimerDlgTest : public JobBoard {
protected:
    // Raw pointer to the one dialog object that each test opens, dismisses and reopens, so state
    // left over from an earlier job would show up in the later checks.
    GBuildTimerDlg* dlg = nullptr;
    Engine::ScriptedHost* host = nullptr;
    // Counts OnTimerVideoComplete, which tells an advert that took effect from one that was
    // refused or came too late.
    int videoSkips = 0;

    // The dialog is switched off and OnCreate is called by hand before any test shows it. The
    // balances set at the end are the base of later sums: 20 gems less a price of 6 leave 14, and
    // 100 coins less 30 leave 70.
    void SetUp() override {
        JobBoard::SetUp();
        host = &Engine::ScriptedHost::Install();
        Build();
        Engine::SceneObject::Create("KelvoBridge")->AddComponent<Kelvo::KelvoBridge>();
        Engine::SceneObject* o = Engine::Instantiate(Content::Moject::kGBuildTimerDlg);
        ASSERT_TRUE(o);
        o->SetActive(false);
        dlg = o->GetComponent<GBuildTimerDlg>();
        dlg->OnCreate(nullptr);
        EvMoject::Ins().OnTimerVideoComplete.Add(dlg, [this] { ++videoSkips; });
        Profile().Energy = 10;
        Profile().Gem = 20;
        Profile().Coin = 100;
        Step();
    }

    // A gathering job of `seconds` on the source, started by its tip's button.
    GsEleTimer* Gather(Cell c, int seconds) {
        // The length is written into the source's data before the button is pressed, because the
        // press starts the job. The returned timer stays with the source, so it must not be used
        // once that source has left the board.
        GsGather* ga = Source(c);
        ga->Remain = 1;
        ga->DGA.Time = seconds;
        tips->TipGAFuncShow(ga);
        GatherTip().OnBtnGather();
        return ga->Timer();
    }
    // The timer fills both of the first two arguments of SetData. Passing false for `video`
    // withholds the advert offer.
    void Open(GsEleTimer* timer, bool video = true) {
        dlg->SetData(timer, timer, video)->Show();
        Step();
    }
    // Children 1 and 2 of the advert button are its two captions: 1 shows when the advert finishes
    // the job, 2 when it only shortens it.
    Engine::SceneObject* VideoChild(int i) const {
        return dlg->btnVideo->GetTransform()->GetChild(i)->GetObject();
    }
    // Reads the text as it was set, with its icon tag still in it: "[2]6" is 6 gems and "[1]30" is
    // 30 coins.
    std::string PriceLabel() const { return dlg->lblPrice->original; }
    bool Shown(Kelvo::UIButton* b) const { return b->GetObject()->ActiveSelf(); }
    // Plays the host's answer to an advert, 1 for granted and 0 for refused, then runs a frame
    // before the caller checks the result. The message carries no job, only the outcome.
    void Reply(int isOk) {
        host->Send({{"Method", "CbAdRewardRst"}, {"IsOk", isOk}});
        Step();
    }
    // Past the exit animation.
    void LetClose() { StepSeconds(0.3f); }
};

// Starts one second above the limit to pin it from both sides: 901 s still shows the shortening
// caption, and exactly 900 s already shows the finishing one.
TEST_F(GBuildTimerDlgTest, TheAdvertCaptionFollowsTheTimeLeftAndAFreeJobHasNoAdvertNorStop) {
    GsEleTimer* timer = Gather(kSource, 901);
    Open(timer);
    EXPECT_TRUE(Shown(dlg->btnVideo.Get()));
    EXPECT_FALSE(VideoChild(1)->ActiveSelf());
    EXPECT_TRUE(VideoChild(2)->ActiveSelf()) << "901 s left: the advert only shortens the job";
    Engine::Clock::AdvanceSeconds(1);
    // No frame runs here. The dialog must follow the timer's own refresh, so moving the clock
    // alone is not enough.
    timer->Refresh();
    EXPECT_TRUE(VideoChild(1)->ActiveSelf()) << "900 s left: the advert finishes it";
    EXPECT_FALSE(VideoChild(2)->ActiveSelf());
    EXPECT_EQ(dlg->lblTimer->GetText(), "15:00");
    EXPECT_TRUE(Shown(dlg->btnStop.Get()));
    EXPECT_TRUE(dlg->btnStop->IsInteractable());

    // Leaves 900 - 880 = 20 s, where the price turns to "Free".
    Engine::Clock::AdvanceSeconds(900 - 20);
    timer->Refresh();
    EXPECT_EQ(PriceLabel(), "Free");
    EXPECT_FALSE(Shown(dlg->btnVideo.Get()));
    // Only the loss of interaction is checked here; whether the button stays visible is left open.
    EXPECT_FALSE(dlg->btnStop->IsInteractable());

    // A kind without a stop shows none; without the offer there is no advert button.
    dlg->Dismiss();
    LetClose();
    TestSupport::TimedTestKind* kind = PlaceTimed();
    ASSERT_TRUE(kind);
    // Started directly with no worker, since this kind has no tip button to press.
    kind->Timer()->OnWorkerStart(nullptr, 600);
    Open(kind->Timer(), false);
    EXPECT_FALSE(Shown(dlg->btnStop.Get()));
    EXPECT_FALSE(Shown(dlg->btnVideo.Get()));
}

// Ten minutes cost 6 gems, or 6 x 5 = 30 coins under the buff. Each purchase must take from one
// balance only.
TEST_F(GBuildTimerDlgTest, BuyPaysGemsOrCoinsUnderTheBuffOnceAndAShortageKeepsTheDialog) {
    GsEleTimer* timer = Gather(kSource, 600);
    Open(timer);
    EXPECT_EQ(PriceLabel(), "[2]6");
    SetBuff(BufferType::CoinUp);
    // The buff is changed before its event is raised, so the dialog finds the new state when it
    // works out the price again. The same order holds when the buff ends.
    EvActive::Ins().OnAtvBuffOpen.Raise(BufferType::CoinUp);
    EXPECT_EQ(PriceLabel(), "[1]30");
    SetBuff(BufferType::Empty);
    EvActive::Ins().OnAtvBuffOver.Raise();
    EXPECT_EQ(PriceLabel(), "[2]6") << "the buff ended while the dialog was open";

    // One gem short of the price. The reported shortage is the whole price of 6, not the missing
    // 1.
    Profile().Gem = 5;
    dlg->OnBtnBuy();
    EXPECT_TRUE(dlg->IsShowing()) << "short of gems: the dialog stays";
    EXPECT_GT(timer->Last(), 0);
    ASSERT_FALSE(lacks.empty());
    EXPECT_EQ(lacks.back(), std::make_pair(DReward::Type::Gem, 6));

    Profile().Gem = 20;
    // Payment, finishing the job and closing all happen inside the call, so they are checked
    // before any frame runs.
    dlg->OnBtnBuy();
    EXPECT_FALSE(dlg->IsShowing());
    EXPECT_EQ(Profile().Gem, 14);
    EXPECT_EQ(timer->Last(), 0);
    Step(); // the exit animation runs: a second tap pays nothing more
    dlg->OnBtnBuy();
    EXPECT_EQ(Profile().Gem, 14);
    LetClose();

    // Under the coin buff the same job costs five coins a gem.
    GsEleTimer* second = Gather(kSecond, 600);
    // Here the buff is on before the dialog opens, so the coin price must come from the first fill
    // and not from a buff event.
    SetBuff(BufferType::CoinUp);
    Open(second);
    EXPECT_EQ(PriceLabel(), "[1]30");
    dlg->OnBtnBuy();
    EXPECT_EQ(Profile().Coin, 70);
    EXPECT_EQ(Profile().Gem, 14);
    EXPECT_FALSE(dlg->IsShowing());
}

// Since a reply names no job, the job has to be remembered from the moment the advert was asked
// for. The steps below part that job from the one on show.
TEST_F(GBuildTimerDlgTest, TheAdvertTakesItsTimeOffTheJobItWasAskedFor) {
    GsEleTimer* timer = Gather(kSource, 1000);
    Open(timer);
    const int64_t end = timer->EndTime();
    dlg->OnBtnVideo();
    // The request reaches the host within the button call itself, with no frame in between.
    ASSERT_EQ(host->CallsTo("AdRewardShow").size(), 1u);
    EXPECT_EQ(host->CallsTo("AdRewardShow")[0].Args[0], GBuildTimerDlg::AdScene);
    // A refusal leaves the job and the dialog as they were, so the next tap can ask again.
    Reply(0);
    EXPECT_EQ(timer->EndTime(), end);
    EXPECT_TRUE(dlg->IsShowing());
    EXPECT_EQ(videoSkips, 0);

    dlg->OnBtnVideo();
    Reply(1);
    EXPECT_EQ(timer->EndTime(), end - GBuildTimerDlg::VideoSkip);
    EXPECT_EQ(videoSkips, 1);
    EXPECT_FALSE(dlg->IsShowing());
    LetClose();

    // A reply for a job whose dialog now shows another job shortens the first, and leaves the dialog up.
    GsEleTimer* second = Gather(kSecond, 1000);
    // The first job has already lost VideoSkip, so it gets a full length again before the second
    // round is measured.
    timer->SetDuration(1000);
    // Both ends are kept, to show that one moves and the other does not.
    const int64_t firstEnd = timer->EndTime(), secondEnd = second->EndTime();
    Open(timer);
    dlg->OnBtnVideo();
    // Closed with the request still open; the reply arrives only after the other job is on show.
    dlg->Dismiss();
    LetClose();
    Open(second);
    Reply(1);
    EXPECT_EQ(timer->EndTime(), firstEnd - GBuildTimerDlg::VideoSkip);
    EXPECT_EQ(second->EndTime(), secondEnd);
    EXPECT_TRUE(dlg->IsShowing());
    EXPECT_EQ(videoSkips, 2);

    // A reply after the job's item left the board does nothing, and the dialog showing it closes.
    dlg->OnBtnVideo();
    // The item goes between request and reply, and the frame after it lets the removal take
    // effect. The count must then stay at 2.
    Source(kSecond)->DeSpawn();
    Step();
    Reply(1);
    EXPECT_EQ(videoSkips, 2);
    EXPECT_FALSE(dlg->IsShowing());
}

// Run once with energy paid and once with the start made under Infinite, where nothing is paid.
// Both must end at 10 energy.
TEST_F(GBuildTimerDlgTest, StopGivesBackWhatTheJobCostAndFreesItsWorker) {
    for (bool infinite : {false, true}) {
        SCOPED_TRACE(infinite);
        Profile().Energy = 10;
        Active().Infinite = infinite ? 600 : 0;
        GsEleTimer* timer = Gather(kSource, 600);
        ASSERT_EQ(workers->WorkerNum(), 1);
        // Infinite is ended before Stop. A refund judged by the present state would then return
        // energy that was never paid and end above 10.
        Active().Infinite = 0;
        Open(timer);
        dlg->OnBtnStop();
        EXPECT_FALSE(dlg->IsShowing());
        EXPECT_EQ(Source()->m_Status, GsGather::GsStatus::Wait);
        EXPECT_EQ(Profile().Energy, 10) << "the energy paid comes back, and no more";
        EXPECT_EQ(workers->WorkerNum(), 0);
        EXPECT_FALSE(timer->TipWorker());
        LetClose();
    }

    // Reopened for a second job, the first one's ticks reach it no more.
    GsEleTimer* first = Gather(kSource, 600);
    GsEleTimer* second = Gather(kSecond, 300);
    Open(first);
    dlg->Dismiss();
    LetClose();
    Open(second);
    // Taken before the first timer is refreshed, so a tick that still reached the dialog would
    // change the label away from it.
    const std::string shown = Kelvo::ExtSysBaseType::TimerToHHMMSS(second->Last(), false);
    EXPECT_EQ(dlg->lblTimer->GetText(), shown);
    first->Refresh();
    EXPECT_EQ(dlg->lblTimer->GetText(), shown);
    // 300 s cost 3 gems where the first job's 600 s would cost 6, so the price too belongs to the
    // second job.
    EXPECT_EQ(PriceLabel(), "[2]3");
}

} // namespace
