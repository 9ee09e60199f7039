/*
 * Checks the engine's clock and random numbers, both of which a test can steer. The clock tests
 * run in the Berlin time zone and move time by stepping frames or by setting it outright. The
 * random test needs no engine fixture: it works on static state, so it seeds before it relies on a
 * sequence.
 */
#include "Engine/Core/Clock.h"
#include "Engine/Core/Random.h"
#include "Support/EngineTest.h"

#include <set>

using namespace Engine;

namespace {

class BerlinClockTest : public TestSupport::EngineTest {
protected:
    void Configure(EngineOptions& o) override { o.TimeZone = "Europe/Berlin"; }
};

TEST_F(BerlinClockTest, LocalDaysAcrossDaylightSaving) {
    struct Day {
        int Y, M, D;
        int64_t Seconds;
    };
    // Spring forward loses an hour, autumn back gains one.
    for (const Day& d : {Day{2024, 3, 31, 82800}, Day{2024, 10, 27, 90000}, Day{2024, 6, 1, 86400}}) {
        int64_t start = Clock::LocalToUnix(d.Y, d.M, d.D);
        // For 31 March this asks for day 32, which has to carry over to 1 April. The expected
        // 82800 and 90000 seconds are days of 23 and 25 hours.
        int64_t next = Clock::LocalToUnix(d.Y, d.M, d.D + 1);
        EXPECT_EQ(next - start, d.Seconds) << d.Y << "-" << d.M << "-" << d.D;
    }
    // These two times lie on either side of the skipped hour from 2:00 to 3:00.
    LocalDateTime before = Clock::Local(Clock::LocalToUnix(2024, 3, 31, 1, 30));
    LocalDateTime after = Clock::Local(Clock::LocalToUnix(2024, 3, 31, 3, 30));
    EXPECT_EQ(before.UtcOffsetSeconds, 3600);
    EXPECT_EQ(after.UtcOffsetSeconds, 7200);
    EXPECT_TRUE(after.IsDst);
    // Local midnight is not UTC midnight.
    LocalDateTime m = Clock::Local(Clock::LocalToUnix(2024, 1, 2));
    EXPECT_EQ(m.Day, 2);
    EXPECT_EQ(Clock::Utc(m.UnixSeconds).Day, 1);
    // Berlin is one hour ahead in winter, so its midnight is 23:00 UTC of the day before.
    EXPECT_EQ(Clock::Utc(m.UnixSeconds).Hour, 23);
}

TEST_F(BerlinClockTest, FakeClockFollowsFramesAndJumps) {
    int64_t t0 = Clock::UnixMillis();
    StepFrames(60);
    EXPECT_NEAR(static_cast<double>(Clock::UnixMillis() - t0), 1000.0, 1.0);
    Clock::SetMillis(t0 - 3600 * 1000); // a clock set back is followed as it is
    EXPECT_EQ(Clock::UnixSeconds(), t0 / 1000 - 3600);
}

TEST(RandomTest, SeededRangesAndScriptedValues) {
    Random::Seed(7);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3) << "integer ranges exclude their upper bound";
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 3u);
    // An empty range gives its lower bound instead of failing.
    EXPECT_EQ(Random::Range(5, 5), 5);
    for (int i = 0; i < 500; ++i) {
        float f = Random::Range(1.f, 2.f);
        ASSERT_GE(f, 1.f);
        ASSERT_LE(f, 2.f);
    }
    Random::Seed(7);
    int a = Random::Range(0, 1000);
    Random::Seed(7);
    EXPECT_EQ(Random::Range(0, 1000), a);

    Random::ScriptFloats({1.0f, 0.0f});
    EXPECT_EQ(Random::Value(), 1.0f);
    // The scripted 0 is used as a fraction of the range: 2 + 0 * (4 - 2) = 2.
    EXPECT_EQ(Random::Range(2.f, 4.f), 2.f);
    uint64_t before = Random::DrawCount();
    Random::ScriptInts({42});
    // A scripted integer is returned as it is, even outside the range asked for, and still counts
    // as one draw.
    EXPECT_EQ(Random::Range(0, 10), 42);
    EXPECT_EQ(Random::DrawCount(), before + 1);
}

} // namespace
