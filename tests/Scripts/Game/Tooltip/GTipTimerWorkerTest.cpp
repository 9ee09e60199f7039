// The timer tip: its price label and button, direct buys and the dialog, the advert offer, following
// one timer at a time, and the gnome count-down.
#include "TipBoard.h"

#include "Engine/Core/Log.h"
#include "Engine/Host/ScriptedHost.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/ToggleImage.h"
#include "Runtime/View/Activity.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Pools/MonoPool.h"

#include <string>
#include <vector>

using namespace Tidewold;

namespace {

// Adds nothing to Activity; it is the concrete type that the fixture puts on its root to hold the
// DlgMgr object.
class SceneActivity : public Kelvo::Activity {};

// One timer and one pooled tip serve each test. Start() gives the timer a new duration and shows
// the tip on it, after which the tests press the tip's two ways to buy, OnBtnBuy for the button
// and JudgeTapFree for a tap on the item. The results are read from the label, the balances, the
// lacks list, the dialog and the calls recorded by the scripted host.
class GTipTimerWorkerTest : public TipBoard {
protected:
    Engine::ScriptedHost* host = nullptr;
    GsEleTimer* timer = nullptr;
    GTipTimerWorker* tip = nullptr;

    void SetUp() override {
        TipBoard::SetUp();
        host = &Engine::ScriptedHost::Install();
        Engine::SceneObject::Create("KelvoBridge")->AddComponent<Kelvo::KelvoBridge>();
        {
            Engine::BuildScope scope;
            auto* root = Engine::SceneObject::Create("Root");
            root->AddComponent<SceneActivity>()->DlgMgr =
                Engine::SceneObject::Create<Engine::RectTransform>("DlgMgr", root);
            auto* mgr = root->AddComponent<Kelvo::UIDlgMgr>();
            Engine::SceneObject* t = Engine::Instantiate("GBuildTimerDlg", root);
            ASSERT_TRUE(t);
            // The dialog is registered but inactive, so DialogShows() is false until the tip opens
            // it.
            t->SetActive(false);
            mgr->dialogs.emplace_back(t);
        }
        // A static that outlives the test; a value left by an earlier one could hold back the
        // advert here.
        GTipTimerWorker::lastVideo = 0;
        timer = Engine::SceneObject::Create("Job")->AddComponent<GsEleTimer>();
        tip = MonoPool::SpawnTimerWorker(false);
        ASSERT_TRUE(tip);
        Profile().Gem = 20;
        Profile().Coin = 100;
        Step();
        // Calls made during set-up are dropped, so that later counts hold only what the test
        // caused.
        host->ClearCalls();
    }

    void Start(int seconds) {
        timer->SetDuration(seconds);
        tip->Show(timer, timer);
    }
    // The label's source text, in which a code in brackets stands before the number: [2] for a
    // price in gems, [1] for one in coins.
    std::string Label() const { return tip->lblPrice->original; }
    Engine::SceneObject* Button() const { return tip->lblPrice->GetTransform()->Parent()->GetObject(); }
    bool FreeLook() const { return Button()->GetComponent<Kelvo::ToggleImage>()->isOn(); }
    bool Video() const { return tip->icoVideo->GetObject()->ActiveSelf(); }
    // Counts only the AppAnaly calls whose first argument is AdReward2; other reports through the
    // same call are passed over.
    size_t AdReports() const {
        size_t n = 0;
        for (const Engine::HostCall& call : host->CallsTo("AppAnaly"))
            if (!call.Args.empty() && call.Args[0] == "AdReward2") ++n;
        return n;
    }
    static bool DialogShows() {
        auto* dlg = Kelvo::UIDlgMgr::GetDlg<GBuildTimerDlg>();
        return dlg && dlg->IsShowing();
    }
};

// 300 s cost 3 gems and 600 s cost 6, while 20 s are free. CoinUp turns the price into coins at
// five per gem, so 3 gems become 15 coins; BuildUp leaves it alone. At 6 gems the button is
// hidden, though the label is still written.
TEST_F(GTipTimerWorkerTest, ThePriceLabelAndButtonFollowThePriceAndTheCoinBuff) {
    struct Case {
        int seconds;
        BufferType buff;
        const char* label;
        bool freeLook, button;
    };
    for (Case c : std::vector<Case>{{20, BufferType::Empty, "Free", true, true},
                                    {300, BufferType::Empty, "[2]3", false, true},
                                    {300, BufferType::CoinUp, "[1]15", false, true},
                                    {300, BufferType::BuildUp, "[2]3", false, true},
                                    {600, BufferType::Empty, "[2]6", false, false}}) {
        SetBuff(c.buff);
        Start(c.seconds);
        EXPECT_EQ(Label(), c.label) << c.seconds << " s";
        EXPECT_EQ(FreeLook(), c.freeLook) << c.seconds << " s";
        EXPECT_EQ(Button()->ActiveSelf(), c.button) << c.seconds << " s";
    }

    // A buff opening or ending while the tip shows relabels the same price.
    SetBuff(BufferType::Empty);
    Start(300);
    SetBuff(BufferType::CoinUp);
    EvActive::Ins().OnAtvBuffOpen.Raise(BufferType::CoinUp);
    EXPECT_EQ(Label(), "[1]15");
    SetBuff(BufferType::Empty);
    // This event does not say which buff ended, so the tip has to look up the present one to get
    // back to gems.
    EvActive::Ins().OnAtvBuffOver.Raise();
    EXPECT_EQ(Label(), "[2]3");
}

TEST_F(GTipTimerWorkerTest, BuyFinishesFreeJobsPaysSmallOnesAndOpensTheDialogForLargeOnesOrItemTaps) {
    Start(20);
    tip->OnBtnBuy(false);
    EXPECT_EQ(timer->Last(), 0) << "free: finished at once";
    EXPECT_EQ(Profile().Gem, 20);
    EXPECT_FALSE(DialogShows());

    // The timer finished above is used again: a new duration starts a new job on it.
    Start(300);
    tip->OnBtnBuy(false);
    EXPECT_EQ(timer->Last(), 0);
    EXPECT_EQ(Profile().Gem, 17) << "3 gems by the button";

    struct Case {
        int seconds;
        bool byItem;
    };
    // A tap on the item opens the dialog even for the 3-gem job that the button would pay at once.
    // At 600 s both ways lead to the dialog.
    for (Case c : std::vector<Case>{{300, true}, {600, true}, {600, false}}) {
        Start(c.seconds);
        if (c.byItem) tip->JudgeTapFree();
        else tip->OnBtnBuy(false);
        EXPECT_TRUE(DialogShows()) << c.seconds << " s, by item " << c.byItem;
        EXPECT_EQ(Profile().Gem, 17) << "the dialog charges, not the tap";
        EXPECT_GT(timer->Last(), 0);
        Kelvo::UIDlgMgr::GetDlg<GBuildTimerDlg>()->Dismiss();
        // Gives the dialog time to go, or the next row would find it still showing and pass
        // without opening it.
        StepSeconds(0.5f);
    }
    EXPECT_TRUE(lacks.empty());
}

// The report names the whole cost, 3 for a balance of 2 gems, not the one missing. In the coin row
// the 20 gems would cover the job, but under CoinUp they are not used in place of coins.
TEST_F(GTipTimerWorkerTest, AShortBalanceIsReportedWithTheFullCostAndTheJobRunsOn) {
    struct Case {
        BufferType buff;
        int gems, coins;
        DReward::Type currency;
        int cost;
    };
    for (Case c : std::vector<Case>{{BufferType::Empty, 2, 100, DReward::Type::Gem, 3},
                                    {BufferType::CoinUp, 20, 10, DReward::Type::Coin, 15}}) {
        lacks.clear();
        SetBuff(c.buff);
        Profile().Gem = c.gems;
        Profile().Coin = c.coins;
        Start(300);
        tip->OnBtnBuy(false);
        EXPECT_EQ(lacks, (decltype(lacks){{c.currency, c.cost}}));
        EXPECT_GT(timer->Last(), 0);
        EXPECT_EQ(Profile().Gem, c.gems);
        EXPECT_EQ(Profile().Coin, c.coins);
    }
    // Enough coins under the buff: five per gem, no gems.
    Profile().Coin = 20;
    tip->OnBtnBuy(false);
    EXPECT_EQ(timer->Last(), 0);
    EXPECT_EQ(Profile().Coin, 5);
    EXPECT_EQ(Profile().Gem, 20);
}

// The rows stand on both sides of each limit: 149 s is too short and 150 s is enough, 119 s after
// the last advert is too soon and 120 s is not. Each offer is reported once, and a tip without one
// reports nothing.
TEST_F(GTipTimerWorkerTest, TheAdvertIsOfferedOnLongJobsAtMostOnceEveryTwoMinutes) {
    struct Case {
        int seconds;
        int64_t sinceLast; // seconds since the last advert speed-up; -1: none this run
        bool offered;
    };
    for (Case c : std::vector<Case>{{149, -1, false}, {150, -1, true}, {600, 119, false}, {600, 120, true}}) {
        host->ClearCalls();
        // A lastVideo of 0 means no advert yet; otherwise it holds the time of the last one on the
        // Now() clock.
        GTipTimerWorker::lastVideo = c.sinceLast < 0 ? 0 : Now() - c.sinceLast;
        Start(c.seconds);
        EXPECT_EQ(Video(), c.offered) << c.seconds << " s, " << c.sinceLast;
        EXPECT_EQ(tip->isVideo, c.offered);
        EXPECT_EQ(AdReports(), c.offered ? 1u : 0u) << c.seconds << " s, " << c.sinceLast;
    }

    // A watched advert takes the offer away from every tip and starts the two minutes again.
    EvMoject::Ins().OnTimerVideoComplete.Raise();
    EXPECT_FALSE(Video());
    EXPECT_EQ(GTipTimerWorker::lastVideo, Now());

    // So does a price falling to nothing.
    GTipTimerWorker::lastVideo = 0;
    Start(600);
    ASSERT_TRUE(Video());
    // 600 - 580 leaves 20 s, which is in the free range. The refresh then carries the new time to
    // the tip.
    Engine::Clock::AdvanceSeconds(580);
    timer->Refresh();
    EXPECT_EQ(Label(), "Free");
    EXPECT_FALSE(Video());
}

TEST_F(GTipTimerWorkerTest, TheTipFollowsOnlyItsLatestTimerAndHidesAtTimeOver) {
    Start(300);
    auto* other = Engine::SceneObject::Create("Other")->AddComponent<GsEleTimer>();
    other->SetDuration(20);
    tip->Show(other, other);
    EXPECT_EQ(tip->lblTimer->GetText(), "00:20");
    // The first job still has 300 s, so if the tip were still listening to it, the label would
    // jump back from 00:20.
    timer->Refresh();
    EXPECT_EQ(tip->lblTimer->GetText(), "00:20") << "the first job no longer writes to the tip";
    EXPECT_EQ(Label(), "Free");

    // Passing -1 ends the job outright, and the refresh after it lets the tip learn that time is
    // over.
    other->SpeedUp(-1);
    other->Refresh();
    EXPECT_FALSE(tip->GetObject()->ActiveSelf()) << "time over hides the tip";
    // A tip hidden by time over can be shown again, even for the timer it had left.
    tip->Show(timer, timer);
    EXPECT_TRUE(tip->GetObject()->ActiveSelf());
    EXPECT_EQ(Label(), "[2]3");
}

TEST_F(GTipTimerWorkerTest, AFreeJobShownBeforeTheWordsArriveTakesItsWordWhenTheyDo) {
    // As at start-up: a restored job's tip shows while the word table is still loading.
    auto* words = Engine::SceneObject::Create("Words");
    // Kept inactive while the table list is filled in, so that the component wakes with the list
    // already set.
    words->SetActive(false);
    words->AddComponent<Kelvo::MonoLocalize>()->_localizedStringTable = {Kelvo::LocalR::Table::Word};
    words->SetActive(true);
    // Makes sure the table has not arrived yet; otherwise the empty label below would not be
    // tested.
    ASSERT_FALSE(Kelvo::MonoLocalize::Ins->_stringTables.Find(Kelvo::LocalR::Table::Word));
    Engine::Log::ClearCaptured();
    Start(20);
    EXPECT_EQ(Label(), "");
    // Waits for at most 100 frames, so a table that never comes fails the next check and does not
    // hang the test.
    for (int i = 0; i < 100 && !Kelvo::MonoLocalize::Ins->_stringTables.Find(Kelvo::LocalR::Table::Word); ++i)
        Step();
    // Nobody calls Show again: the waiting tip has to fill in its word by itself.
    EXPECT_EQ(Label(), "Free");
    for (const Engine::LogLine& line : Engine::Log::Captured())
        EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
}

TEST_F(GTipTimerWorkerTest, ATipWhoseTimerHasGoneClosesAndBuysNothing) {
    Start(300);
    Engine::Destroy(timer->GetObject());
    StepFrames(2); // gone at the first frame's end, seen by the next
    EXPECT_FALSE(tip->GetObject()->ActiveSelf());
    // Both ways to buy are tried with the timer gone; neither may charge gems or open the dialog.
    tip->OnBtnBuy(false);
    tip->JudgeTapFree();
    EXPECT_EQ(Profile().Gem, 20);
    EXPECT_FALSE(DialogShows());
}

// The count runs from the first number of seconds to the second, 100 to 40, and shows these
// instead of the timer's own 300.
TEST_F(GTipTimerWorkerTest, AGnomeCountsTheShownTimeDownInOneSecond) {
    Start(300);
    tip->OnGnome(100, 40);
    StepSeconds(0.5f);
    const std::string mid = tip->lblTimer->GetText();
    // Text order is time order here, because both times have the same length with leading zeros.
    EXPECT_LT(mid, "01:40");
    EXPECT_GT(mid, "00:40");
    // With the half second before, this makes 1.1 s, just past the end of the count.
    StepSeconds(0.6f);
    EXPECT_EQ(tip->lblTimer->GetText(), "00:40");
}

} // namespace
