// The gather and build tips: what their buttons pay and start, and every way they close.
#include "Scripts/Game/Tooltip/JobBoard.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Events/EvMoject.h"

#include <string>

using namespace Tidewold;

namespace {

// Each test opens a tip through tips, presses its button handler and then reads three things: the
// profile's energy, the seconds in the item timer's Last(), and whether the tip is still shown.
// Only the last test sends a real tap through the screen. IsShown() turns false as soon as a tip
// begins to close, while its object stays active until the closing animation is over, so the tests
// check the two apart.
class FuncTipTest : public JobBoard {
protected:
    void SetUp() override {
        JobBoard::SetUp();
        Build();
    }

    // The row is the label's parent object, so the parent's own active flag is read, not the
    // label's.
    static bool RowShown(Engine::Text* label) { return label->GetObject()->Parent()->ActiveSelf(); }
    static bool Closed(const Engine::Behaviour& tip) { return !tip.GetObject()->ActiveSelf(); }
    // Past the closing animation.
    void LetClose() { StepSeconds(0.3f); }
};

// Gathering costs 3 here: 5 energy leaves 2, while 2 energy is refused and stays 2. The row
// without a worker keeps all 5, so a refusal for want of a worker must not charge first. With
// infinite energy even a balance of 0 starts the job and stays 0.
TEST_F(FuncTipTest, TheGatherButtonPaysTakesAWorkerAndStartsTheJob) {
    const struct {
        const char* name;
        int energy;
        bool infinite;
        bool workersTaken;
        int remain;
        int energyAfter;
        int job; // seconds; 0: none started
        bool lackOfEnergy;
    } cases[] = {
        {"enough energy", 5, false, false, 2, 2, GTipGABuild::ShortJob, false},
        {"short of energy", 2, false, false, 2, 2, 0, true},
        {"no worker", 5, false, true, 2, 5, 0, false},
        {"infinite energy", 0, true, false, 2, 0, GTipGABuild::ShortJob, false},
        {"last use", 5, false, false, 1, 2, kLastTime, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh board for each row, so that jobs and taken workers do not reach the next one.
        Build();
        GsGather* ga = Source();
        ASSERT_TRUE(ga && ga->Timer());
        ga->Remain = c.remain;
        Profile().Energy = c.energy;
        // Written for every row, 0 included, or the infinite energy would still hold in the
        // last-use row and nothing would be paid there.
        Active().Infinite = c.infinite ? 600 : 0;
        if (c.workersTaken) TakeAllWorkers();
        // Both records add up over presses; emptied here, they hold only what this row's press
        // reports.
        lacks.clear();
        lackOfWorker = 0;

        tips->TipGAFuncShow(ga);
        ASSERT_TRUE(GatherTip().IsShown());
        // The price reads 3 in every row, also when energy is infinite or too low to pay it.
        EXPECT_EQ(GatherTip().mLblEnergy->GetText(), "3");
        // The time row only on the last use after earlier ones.
        EXPECT_EQ(RowShown(GatherTip().mLblTime.Get()), c.remain == 1);
        if (c.remain == 1) {
            EXPECT_EQ(GatherTip().mLblTime->GetText(), "10:00");
        }

        GatherTip().OnBtnGather();
        EXPECT_EQ(Profile().Energy, c.energyAfter);
        EXPECT_EQ(ga->Timer()->Last(), c.job);
        EXPECT_EQ(ga->Timer()->TipWorker() != nullptr, c.job > 0);
        EXPECT_EQ(GatherTip().IsShown(), c.job == 0) << "a started job closes the tip, a refusal keeps it";
        if (c.job > 0) {
            // The refund is what was really paid: 5 - 2 = 3 for a normal job, 0 - 0 = 0 under
            // infinite energy.
            EXPECT_EQ(ga->RefundEnergy(), c.energy - c.energyAfter);
        }
        using Lacks = std::vector<std::pair<DReward::Type, int>>;
        // The shortage is reported with the whole price, kEnergy, and not with the one unit
        // missing from 2 of 3.
        EXPECT_EQ(lacks, (c.lackOfEnergy ? Lacks{{DReward::Type::Energy, kEnergy}} : Lacks{}));
        EXPECT_EQ(lackOfWorker, c.workersTaken ? 1 : 0);
    }
}

// BuildUp takes a fifth off: 1000 s become 800 s (13:20), and 999 s become 799.2, run and shown as
// 799 (13:19). The full time then stands in the second label. Another buff such as CoinUp changes
// nothing, and that label stays hidden.
TEST_F(FuncTipTest, TheBuildTipShortensUnderTheBuildUpBuffAndNeedsAWorker) {
    const struct {
        BufferType buff;
        int duration;
        const char* struck; // none: the row hidden
        const char* shown;
        int runs;
    } cases[] = {
        {BufferType::BuildUp, 1000, "16:40", "13:20", 800},
        {BufferType::BuildUp, 999, "16:39", "13:19", 799},
        {BufferType::Empty, 1000, nullptr, "16:40", 1000},
        {BufferType::CoinUp, 1000, nullptr, "16:40", 1000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.duration);
        Build();
        TestSupport::TimedTestKind* kind = PlaceTimed();
        ASSERT_TRUE(kind && kind->Timer());
        SetBuff(c.buff);
        Profile().Energy = 5;
        tips->TipBuildShow(kind, c.duration);
        EXPECT_EQ(BuildTip().lblTimer->GetText(), c.shown);
        EXPECT_EQ(BuildTip().lblObsolete->GetObject()->ActiveSelf(), c.struck != nullptr);
        if (c.struck) {
            EXPECT_EQ(BuildTip().lblObsolete->GetText(), c.struck);
        }
        BuildTip().OnBtnBuild();
        EXPECT_EQ(kind->Timer()->Last(), c.runs);
        EXPECT_EQ(Profile().Energy, 5) << "a build costs no energy";
        EXPECT_FALSE(BuildTip().IsShown());
        // The duration, the energy and the closing are checked right after the press; the running
        // job and its worker only after one frame.
        Step();
        EXPECT_TRUE(kind->Running());
        ASSERT_TRUE(kind->Timer()->TipWorker()) << "the worker sits on the item";
    }

    // The refusal runs on the loop's last board, with a second item placed on it. The CoinUp left
    // by the last row is taken off first. Each earlier build found its worker, so lackOfWorker
    // must be exactly 1 after this press.
    SetBuff(BufferType::Empty);
    TestSupport::TimedTestKind* kind = PlaceTimed();
    TakeAllWorkers();
    tips->TipBuildShow(kind, 1000);
    BuildTip().OnBtnBuild();
    EXPECT_EQ(lackOfWorker, 1);
    EXPECT_EQ(kind->Timer()->Last(), 0);
    EXPECT_TRUE(BuildTip().IsShown()) << "no worker: the tip stays for another try";
}

TEST_F(FuncTipTest, TheTipClosesWhenItsItemIsDraggedCoveredConsumedOrTheSeaIsTapped) {
    enum class Way { Dragged, Covered, Consumed, SeaTapped };
    for (Way way : {Way::Dragged, Way::Covered, Way::Consumed, Way::SeaTapped}) {
        SCOPED_TRACE(static_cast<int>(way));
        Build();
        GsGather* ga = Source();
        Profile().Energy = 10;
        tips->TipGAFuncShow(ga);
        // Another item's drag or cover leaves it open.
        EvMoject::Ins().OnTapMoveBegin.Raise(Source(kSecond));
        // The tip's own source is the first argument here and the tip stays open; the Covered case
        // below passes it second and the tip closes. Only the second argument, the covered item,
        // counts.
        EvMoject::Ins().OnTapOverCover.Raise(ga, Source(kSecond));
        ASSERT_TRUE(GatherTip().IsShown());
        // The source's tap takes its count bar away while the tip is open.
        ga->GACountHide();

        switch (way) {
        case Way::Dragged:
            EvMoject::Ins().OnTapMoveBegin.Raise(ga);
            break;
        case Way::Covered:
            EvMoject::Ins().OnTapOverCover.Raise(Item(kHome), ga);
            break;
        case Way::Consumed:
            ga->DeSpawn();
            // Removal is the one way that gets a frame before the check; the other three must
            // close the tip within the call itself.
            Step();
            break;
        case Way::SeaTapped:
            tips->HideTipOnTapDown();
            break;
        }
        EXPECT_FALSE(GatherTip().IsShown());
        // A consumed source has left the board, so only the other three ways can bring its count
        // bar back.
        if (way != Way::Consumed) {
            EXPECT_TRUE(ga->GACount()) << "closed without a job, the source shows its waiting tips again";
        }
        // Pressed twice, once while the closing animation still plays and once after it. Energy of
        // 10 and no busy worker at the end cover both presses.
        GatherTip().OnBtnGather();
        LetClose();
        EXPECT_TRUE(Closed(GatherTip()));
        GatherTip().OnBtnGather();
        EXPECT_EQ(Profile().Energy, 10) << "a closed tip's button starts nothing";
        EXPECT_EQ(workers->WorkerNum(), 0);
    }
}

TEST_F(FuncTipTest, OpeningForASecondSourceReplacesTheFirst) {
    GsGather* first = Source();
    GsGather* second = Source(kSecond);
    Profile().Energy = 10;
    tips->TipGAFuncShow(first);
    tips->TipGAFuncShow(second);
    EXPECT_EQ(GatherTip().m_GA.Get(), second);
    EXPECT_TRUE(GatherTip().IsShown());
    EXPECT_NEAR(GatherTip().GetTransform()->Position().x, second->Position().x, 1e-4f);
    // Long enough for a close begun for the first source to finish, which would switch off the
    // object that now serves the second.
    LetClose();
    EXPECT_FALSE(Closed(GatherTip())) << "the first one's closing does not close the second";
    GatherTip().OnBtnGather();
    EXPECT_EQ(second->Timer()->Last(), GTipGABuild::ShortJob);
    EXPECT_EQ(first->Timer()->Last(), 0);
}

TEST_F(FuncTipTest, ATapOnTheGatherButtonReachesItOverTheItems) {
    GsGather* ga = Source();
    Profile().Energy = 10;
    tips->TipGAFuncShow(ga);
    StepSeconds(0.3f); // popped in
    auto* button = GatherTip().GetObject()->GetComponentInChildren<Kelvo::UIButton>();
    ASSERT_TRUE(button);
    // The tap goes in at the button's screen point, so it has to find its target among the items
    // below. The paid energy and the started job show that the button got it.
    Tap(WorldToScreen(button->GetTransform()->Position()));
    EXPECT_EQ(Profile().Energy, 10 - kEnergy);
    EXPECT_EQ(ga->Timer()->Last(), GTipGABuild::ShortJob);
}

} // namespace
