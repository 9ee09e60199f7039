/*
 * Drives the clock component frame by frame from a fixed start time and counts the ticks that
 * reach handlers registered on the shared EvDate. One group covers the tick once per wall-clock
 * second and the ticks at chosen rates, including failing, removed and reset handlers. The other
 * sets the clock to local times in Berlin and checks day numbers and the time left to midnight,
 * also on days of 23 and 25 hours.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Date/EvDate.h"
#include "Support/EngineTest.h"

#include <stdexcept>
#include <vector>

using namespace Kelvo;

namespace {

// 2023-11-14 12:00:00.305 UTC. The device clock has whole milliseconds, so a frame that lands within the
// very millisecond of a second may see its tick one frame later; these frame rates never land there.
constexpr int64_t kStart = 1699963200305;

class TickTest : public TestSupport::EngineTest {
protected:
    void Configure(Engine::EngineOptions& o) override { o.ClockStartMillis = kStart; }
    void SetUp() override {
        EngineTest::SetUp();
        EvDate::Reset();
    }
    // Handlers capture local variables of the test by reference, and these are gone by now, so the
    // handlers are dropped before the engine is torn down.
    void TearDown() override {
        EvDate::Reset();
        EngineTest::TearDown();
    }
    void StartClock() { Engine::SceneObject::Create("clock")->AddComponent<DateSys>(); }
};

struct Schedule {
    const char* Name;
    std::vector<float> Frames;
};

std::vector<float> Repeat(float dt, int n) {
    return std::vector<float>(static_cast<size_t>(n), dt);
}

std::vector<float> Join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A tick lands in exactly the frames whose device clock crossed a whole second since the frame before.
TEST_F(TickTest, TicksLandInTheFirstFrameOfEachWallClockSecond) {
    const Schedule schedules[] = {
        {"60 fps", Repeat(1.f / 60, 300)},
        {"7 fps", Repeat(1.f / 7, 40)},
        {"a 3.5 s frame between", Join(Join(Repeat(1.f / 60, 90), {3.5f}), Repeat(1.f / 60, 150))},
    };
    for (const auto& s : schedules) {
        SCOPED_TRACE(s.Name);
        // The handler of the previous schedule refers to a counter that no longer exists, so it
        // must go before the next frame runs.
        EvDate::Reset();
        Engine::Clock::SetMillis(kStart);
        StartClock();
        int ticks = 0;
        EvDate::Ins().On1SecondPassed.Add([&] { ++ticks; });
        // -1 marks that no frame has run yet. The first frame just sets the starting point and
        // must not tick.
        int64_t prev = -1;
        int expected = 0;
        for (float dt : s.Frames) {
            int before = ticks;
            Step(dt);
            int64_t now = Engine::Clock::UnixMillis();
            // Comparing whole seconds gives one tick however many were crossed: a frame from 1.8 s
            // to 5.3 s counts once, not four times.
            bool crossed = prev >= 0 && now / 1000 != prev / 1000;
            expected += crossed ? 1 : 0;
            ASSERT_EQ(ticks - before, crossed ? 1 : 0) << "at clock " << now % 100000;
            prev = now;
        }
        // Guards against a loop that passes because nothing ticked. The third schedule lasts 7.5
        // s, yet its long frame counts once, which leaves 1 + 1 + 2 = 4 ticks.
        EXPECT_GT(expected, 3);
        // The next schedule creates its own clock object, so this one has to leave the scene at
        // once.
        Engine::DestroyImmediate(DateSys::Ins->GetObject());
    }
}

TEST_F(TickTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    StartClock();
    int later = 0;
    // The failing handler is added first, so the second one can count only if the exception is
    // caught between the two.
    EvDate::Ins().On1SecondPassed.Add([] { throw std::runtime_error("tick handler broke"); });
    EvDate::Ins().On1SecondPassed.Add([&] { ++later; });
    // The clock starts at .305 of a second, so 2.1 s end at 2.405 and cross two whole seconds.
    StepSeconds(2.1f);
    EXPECT_EQ(later, 2);
    EXPECT_TRUE(Engine::Log::CapturedError("tick handler broke"));
}

TEST_F(TickTest, ResetDropsEveryHandler) {
    StartClock();
    int old = 0, fresh = 0;
    EvDate::Ins().On1SecondPassed.Add([&] { ++old; });
    EvDate::Ins().RegisterMulTime(4, [&] { ++old; });
    EvDate::Reset();
    // Ins() is called again after the reset, so no reference obtained earlier is used. From .305,
    // 1.5 s cross one whole second.
    EvDate::Ins().On1SecondPassed.Add([&] { ++fresh; });
    StepSeconds(1.5f);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
}

struct Counter : Engine::Behaviour {
    int Count = 0;
    void OnTick() { ++Count; }
};

TEST_F(TickTest, MemberHandlersDetachByOwnerAndMethod) {
    StartClock();
    auto* c = Engine::SceneObject::Create("c")->AddComponent<Counter>();
    EvDate::Ins().On1SecondPassed.Add(c, &Counter::OnTick);
    StepSeconds(1.f);
    EvDate::Ins().On1SecondPassed.Remove(c, &Counter::OnTick);
    // These 2 s cross two more seconds, so a handler still attached would bring the count to 3.
    StepSeconds(2.f);
    EXPECT_EQ(c->Count, 1);
}

TEST_F(TickTest, MultiRateTicksFireAtTheirRateAndAtMostOncePerFrame) {
    StartClock();
    int fast = 0;
    EvDate::Ins().RegisterMulTime(2, [&] { ++fast; });
    StepSeconds(3.f, 1.f / 60);
    // Six ticks are due in 3 s at a rate of 2. The lower bound leaves room for rounding while
    // frame times are summed, which can push the last tick past the end.
    EXPECT_GE(fast, 5);
    EXPECT_LE(fast, 6);

    fast = 0;
    StepFrames(4, 1.f); // one frame per second: a rate of 2 can fire only once per frame
    EXPECT_EQ(fast, 4);
}

TEST_F(TickTest, ARateWithoutHandlersKeepsAccumulatingAndFiresNothing) {
    StartClock();
    int n = 0;
    Engine::EventToken t = EvDate::Ins().RegisterMulTime(3, [&] { ++n; });
    EvDate::Ins().RemoveMulTime(7, t); // never registered: nothing happens
    EvDate::Ins().RemoveMulTime(3, t);
    ASSERT_TRUE(EvDate::Ins().OnMultiPassed.Contains(3));
    Step(0.1f);
    // The duration grows by frame time times rate: 0.1 s x 3 = 0.3. The entry for the rate stays
    // in the map after its last handler is removed.
    EXPECT_NEAR(EvDate::Ins().OnMultiPassed.Find(3)->duration, 0.3, 1e-5);
    StepSeconds(2.f);
    EXPECT_EQ(n, 0);
}

// ---- the calendar under a zone with daylight saving ----

class BerlinDayTest : public TestSupport::EngineTest {
protected:
    void Configure(Engine::EngineOptions& o) override { o.TimeZone = "Europe/Berlin"; }
    // Takes the wall-clock time in Berlin. LocalToUnix works in whole seconds, so the milliseconds
    // are added after the conversion.
    static void SetLocal(int y, int mo, int d, int h, int mi, int s, int ms) {
        Engine::Clock::SetMillis(Engine::Clock::LocalToUnix(y, mo, d, h, mi, s) * 1000 + ms);
    }
};

// At 12:00:00.001 there are 43199.999 s left, which gives 43199. The days with a clock change give
// 23 x 3600 = 82800 and 25 x 3600 = 90000, so subtracting the time of day from 86400 would not do.
TEST_F(BerlinDayTest, NextDayDeltaSecondIsTheTrueWholeSecondsToLocalMidnight) {
    struct Case {
        int Month, Day, Hour, Minute, Second, Ms;
        int64_t Expected;
    } cases[] = {
        {1, 10, 23, 59, 59, 500, 0},                             // truncated toward zero
        {1, 10, 0, 0, 0, 0, 86400},                              // midnight exactly: the whole day
        {1, 10, 12, 0, 0, 1, 43199}, {3, 31, 0, 0, 0, 0, 82800}, // clocks go forward: a 23-hour day
        {10, 27, 0, 0, 0, 0, 90000},                             // clocks go back: a 25-hour day
    };
    for (const auto& c : cases) {
        SetLocal(2024, c.Month, c.Day, c.Hour, c.Minute, c.Second, c.Ms);
        EXPECT_EQ(DateSys::NextDayDeltaSecond(), c.Expected) << c.Month << "-" << c.Day << " " << c.Hour;
        // For 31 March this passes day 32, so the check relies on LocalToUnix carrying it over
        // into April.
        EXPECT_EQ(DateSys::NextDayTimeSeconds(), Engine::Clock::LocalToUnix(2024, c.Month, c.Day + 1));
    }
}

TEST_F(BerlinDayTest, TheDayChangesAtLocalNotUtcMidnight) {
    SetLocal(2024, 1, 10, 23, 59, 59, 0);
    EXPECT_EQ(DateSys::CurrentDayInt(), 20240110);
    SetLocal(2024, 1, 11, 0, 30, 0, 0); // still 2024-01-10 in UTC
    EXPECT_EQ(DateSys::UtcNow().Day, 10);
    EXPECT_EQ(DateSys::CurrentDayInt(), 20240111);
    SetLocal(2024, 12, 31, 23, 0, 0, 0);
    EXPECT_EQ(DateSys::NextDayTimeSeconds(), Engine::Clock::LocalToUnix(2025, 1, 1));
}

} // namespace
