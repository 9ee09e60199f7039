/*
 * Checks date texts, day numbers and second counts against fixed moments in the Berlin zone, one
 * hour ahead of UTC in winter and two in summer. Some calls take a timestamp, others read the
 * engine clock, which is set by hand first.
 */
#include "Runtime/Date/DateUtil.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Log.h"
#include "Runtime/Date/ExtDate.h"
#include "Support/EngineTest.h"

using namespace Kelvo;

namespace {

class DateUtilTest : public TestSupport::EngineTest {
protected:
    void Configure(Engine::EngineOptions& o) override { o.TimeZone = "Europe/Berlin"; }
};

TEST_F(DateUtilTest, ClockTextsAreLocalAndFailSoftly) {
    // 2024-07-01 10:05:00 UTC is 12:05 in summer time.
    EXPECT_EQ(DateUtil::GetGameTimeClock(1719828300), "01/07 12:05");
    // 2^50 seconds lies millions of years ahead: the result is an empty text and a logged error
    // that holds the number.
    EXPECT_EQ(DateUtil::GetGameTimeClock(int64_t{1} << 50), "");
    EXPECT_TRUE(Engine::Log::CapturedError(std::to_string(int64_t{1} << 50) + "  "));

    Engine::Clock::SetMillis(1704067199000); // 2023-12-31 23:59:59 UTC, already 2024 in Berlin
    EXPECT_EQ(DateUtil::GetGameLogClock(), "01/01 00:59");
    EXPECT_EQ(DateUtil::GetCurrDayInt(), 20240101);
    EXPECT_EQ(ExtDate::ToDayInt(ExtDate::ToUtcDateBySeconds(1704067199)), 20231231);
    EXPECT_EQ(DateUtil::CurrentSecondsI(), 1704067199);
}

TEST_F(DateUtilTest, WallClockSecondsCountFromTheLocalEpoch) {
    // The local epoch is 1970-01-01 01:00 in Berlin; the conversions go there and back.
    Engine::LocalDateTime t = DateUtil::ConvertIntDateTime(3600 * 24 + 0.5);
    // 24.5 hours are not meant here: one day and half a second after 01:00 on 1 January is
    // 01:00:00.500 on 2 January.
    EXPECT_EQ(t.Day, 2);
    EXPECT_EQ(t.Hour, 1);
    EXPECT_EQ(t.Millisecond, 500);
    EXPECT_DOUBLE_EQ(DateUtil::ConvertDateTimeInt(t), 3600 * 24 + 0.5);
    // The half second is dropped here, while ConvertDateTimeInt keeps it.
    EXPECT_EQ(DateUtil::GetTimeByDateTime(t), 3600 * 24);
    EXPECT_EQ(DateUtil::TimestampToLocalTime(-1).Second, 59);
}

} // namespace
