// The job timer: its tick (text, price by rounded minute, time over), repricing after every change
// of the end, speed-ups, paying in gems, and damaged end times.
#include "WorkerBoard.h"

#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Moject/GsGather.h"

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

using namespace Tidewold;

namespace {

class GsEleTimerTest : public WorkerBoard {
protected:
    GsEleTimer* timer = nullptr;
    std::vector<std::string> texts;
    std::vector<int> prices;
    int overs = 0;

    void SetUp() override {
        WorkerBoard::SetUp();
        Build();
        // A bare timer: no kind watches it, so only its own rules show.
        auto* o = Engine::SceneObject::Create("Job");
        timer = o->AddComponent<GsEleTimer>();
        timer->OnTimerUpdate.Add(o, [this](const std::string& t) { texts.push_back(t); });
        timer->OnPriceUpdate.Add(o, [this](int p) { prices.push_back(p); });
        timer->OnTimeOver.Add(o, [this] { ++overs; });
    }
    void Clear() {
        texts.clear();
        prices.clear();
        overs = 0;
    }
};

TEST_F(GsEleTimerTest, TicksPublishTheTextThePriceOfTheRoundedMinuteAndTheTimeOver) {
    timer->SetDuration(600);
    timer->Refresh();
    ASSERT_EQ(prices, std::vector<int>{6});
    struct Case {
        int left;
        const char* text;
        int price;
        bool priceEvent; // the rounded minute changed
    };
    int at = 600;
    for (Case c : std::vector<Case>{{570, "09:30", 6, false},
                                    {569, "09:29", 3, true},
                                    {300, "05:00", 3, true},
                                    {270, "04:30", 1, true},
                                    {90, "01:30", 1, true},
                                    {89, "01:29", 1, true},
                                    {30, "00:30", 0, true},
                                    {0, "00:00", 0, false}}) {
        Engine::Clock::AdvanceSeconds(at - c.left);
        at = c.left;
        Clear();
        Tick();
        EXPECT_EQ(texts, std::vector<std::string>{c.text}) << c.left;
        EXPECT_EQ(timer->Price(), c.price) << c.left;
        EXPECT_EQ(prices.size(), c.priceEvent ? 1u : 0u) << c.left;
        EXPECT_EQ(overs, c.left == 0 ? 1 : 0) << c.left;
    }
    // Over: every tick says so, and Refresh always publishes the price.
    Clear();
    Tick();
    Tick();
    timer->Refresh();
    EXPECT_EQ(overs, 3);
    EXPECT_EQ(prices, std::vector<int>{0});
}

TEST_F(GsEleTimerTest, EveryChangeOfTheEndRepricesOnTheNextTick) {
    // A 600 s job at 6 gems made short: the old price must not stay.
    for (bool bySpeedUp : {true, false}) {
        timer->SetDuration(600);
        timer->Refresh();
        ASSERT_EQ(timer->Price(), 6);
        Clear();
        if (bySpeedUp) timer->SpeedUp(580);
        else timer->SetDuration(20);
        ASSERT_EQ(timer->Last(), 20);
        Tick();
        EXPECT_EQ(prices, std::vector<int>{0}) << (bySpeedUp ? "SpeedUp" : "SetDuration");
        EXPECT_EQ(timer->Price(), 0);
    }
}

TEST_F(GsEleTimerTest, SpeedUpShortensOrEndsTheJobAndHidesTheTipOnceNothingIsLeft) {
    for (int s : {-1, 0}) {
        timer->SetDuration(600);
        timer->SpeedUp(s);
        EXPECT_EQ(timer->Last(), 0) << s;
    }

    // On a kind's job with its timer tip (no worker: the tip shows for any time).
    Kind* kind = Place(kFree);
    ASSERT_TRUE(kind);
    kind->Timer()->OnWorkerStart(nullptr, 1000);
    Step();
    GTipTimerWorker* tip = kind->Timer()->TipTimer();
    ASSERT_TRUE(tip);
    kind->Timer()->SpeedUp(900);
    EXPECT_EQ(kind->Timer()->Last(), 100);
    EXPECT_TRUE(tip->GetObject()->ActiveSelf()) << "time is left: the tip stays";

    kind->Timer()->SetDuration(600);
    kind->Timer()->SpeedUp(900);
    EXPECT_FALSE(tip->GetObject()->ActiveSelf()) << "nothing left: the tip hides at once";
    EXPECT_EQ(kind->Completed, 0);
    Step();
    EXPECT_EQ(kind->Completed, 1) << "the kind ends the job on its next frame";
    EXPECT_EQ(kind->Timer()->TipTimer(), nullptr);
}

TEST_F(GsEleTimerTest, JudgeActionPaysThePriceInGemsOrReportsTheShortage) {
    struct Case {
        int seconds, gems;
        bool runs;
        int gemsAfter;
    };
    for (Case c : std::vector<Case>{{20, 0, true, 0}, {300, 2, false, 2}, {300, 5, true, 2}}) {
        lacks.clear();
        Profile().Gem = c.gems;
        timer->SetDuration(c.seconds);
        timer->Refresh();
        bool ran = false;
        timer->JudgeAction([&] { ran = true; });
        EXPECT_EQ(ran, c.runs) << c.seconds << " s, " << c.gems << " gems";
        EXPECT_EQ(Profile().Gem, c.gemsAfter) << c.seconds << " s, " << c.gems << " gems";
        if (c.runs) EXPECT_TRUE(lacks.empty());
        else EXPECT_EQ(lacks, (decltype(lacks){{DReward::Type::Gem, 3}}));
    }
}

TEST_F(GsEleTimerTest, StopOnlyWhereTheKindHasOneGivingBackWhatTheJobCost) {
    // A kind without a stop: its job and worker go on.
    Kind* kind = Place(kFree);
    kind->Timer()->OnWorkerStart(Avatar(0), 600);
    EXPECT_FALSE(kind->Timer()->HasStop());
    kind->Timer()->OnWorkerStop();
    EXPECT_EQ(kind->Timer()->Last(), 600);
    EXPECT_EQ(kind->Timer()->TipWorker(), Avatar(0));

    // A gathering job gives back what it cost: 3 paid, 0 under infinite energy, the row's price
    // when restored from the save (nothing known).
    auto* ga = dynamic_cast<GsGather*>(map->items.Find(Key(0, 3))->Get());
    ASSERT_TRUE(ga);
    ga->DGA.Energy = 5;
    GsEleTimer* job = ga->GetObject()->GetOrAddComponent<GsEleTimer>();
    Step();
    EXPECT_TRUE(job->HasStop());
    struct Case {
        int paid; // -1: restored
        int refund;
    };
    for (Case c : std::vector<Case>{{3, 3}, {0, 0}, {-1, 5}}) {
        Profile().Energy = 10;
        ga->OnJobPaid(c.paid);
        job->OnWorkerStart(Avatar(1), 600);
        job->OnWorkerStop();
        EXPECT_EQ(Profile().Energy, 10 + c.refund) << "paid " << c.paid;
        EXPECT_EQ(job->TipWorker(), nullptr) << "paid " << c.paid;
        EXPECT_TRUE(Idle(Avatar(1))) << "paid " << c.paid;
        job->OnWorkerStop();
        EXPECT_EQ(Profile().Energy, 10 + c.refund) << "a second stop gives nothing more";
    }
}

TEST_F(GsEleTimerTest, DamagedEndTimesNeverOverflow) {
    EXPECT_EQ(GsEleTimer::SecondsUntil(INT64_MAX), INT_MAX);
    EXPECT_EQ(GsEleTimer::SecondsUntil(INT64_MIN), 0);
    EXPECT_EQ(GsEleTimer::SecondsUntil(Now() - 5), 0) << "a passed end leaves nothing, not a negative";
    timer->EndTime(INT64_MIN);
    timer->SpeedUp(INT_MAX);
    timer->Refresh();
    EXPECT_EQ(timer->Last(), 0);
    EXPECT_EQ(overs, 1);
    timer->EndTime(INT64_MAX);
    timer->Refresh();
    EXPECT_EQ(timer->Last(), INT_MAX);

    // Restored from a damaged save: the far past ends at once, the far future runs on.
    Kind* past = Place(kFree, Json{{"Id", "HOME_A1"}, {"Timer", INT64_MIN}});
    Kind* future = Place(kFree2, Json{{"Id", "HOME_A1"}, {"Timer", INT64_MAX}});
    ASSERT_TRUE(past && future);
    EXPECT_EQ(future->Timer()->Last(), INT_MAX);
    Step();
    Step();
    EXPECT_EQ(past->Completed, 1);
    EXPECT_TRUE(Idle(Avatar(0))) << "the ended job's avatar is free again";
    EXPECT_TRUE(future->Running());
    EXPECT_EQ(future->Timer()->TipWorker(), Avatar(1));
}

} // namespace
