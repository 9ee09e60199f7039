/*
 * Converts between Unix time, local calendar fields and short clock texts. ConvertIntDateTime and
 * ConvertDateTimeInt apply one fixed offset, the zone's offset at Unix second 0, in opposite
 * directions. Their numbers therefore differ from real Unix time wherever the zone's offset has
 * changed: with +1 h at the epoch and +2 h at t, ConvertDateTimeInt gives 3600 more than t's Unix
 * second.
 */
#include "Runtime/Date/DateUtil.h"

#include "Engine/Core/Log.h"
#include "Runtime/Date/ExtDate.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace Kelvo {

namespace {
// Dates the platform can represent: years 1 to 9999.
constexpr int64_t kMinSeconds = -62135596800;
constexpr int64_t kMaxSeconds = 253402300799;

std::string ClockText(const Engine::LocalDateTime& d) {
    return fmt::format("{:02}/{:02} {:02}:{:02}", d.Day, d.Month, d.Hour, d.Minute);
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
    // Years start in March here, so January and February are months 10 and 11 of the year before;
    // the leap day then comes last and doy needs no leap test.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 gives y 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468
    // = 0.
    return era * 146097 + doe - 719468;
}

// Wall-clock fields read as if they were UTC.
double WallSeconds(const Engine::LocalDateTime& t) {
    int64_t days = DaysFromCivil(t.Year, t.Month, t.Day);
    return static_cast<double>(days * 86400 + t.Hour * 3600 + t.Minute * 60 + t.Second) +
           t.Millisecond / 1000.0;
}

int64_t EpochOffset() {
    return Engine::Clock::Local(0).UtcOffsetSeconds;
}
} // namespace

int64_t DateUtil::CurrentTimeMillis() {
    return Engine::Clock::UnixMillis();
}

int64_t DateUtil::CurrentSecondsI() {
    return CurrentTimeMillis() / 1000;
}

Engine::LocalDateTime DateUtil::TimestampToLocalTime(int64_t ms) {
    // Rounds down, so the millisecond part stays within 0 to 999 before the epoch too: -1 ms
    // becomes second -1 plus 999 ms.
    int64_t s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return Engine::Clock::Local(s, static_cast<int>(ms - s * 1000));
}

std::string DateUtil::GetGameLogClock() {
    return ClockText(Engine::Clock::LocalNow());
}

std::string DateUtil::GetGameTimeClock(int64_t seconds) {
    try {
        // Thrown and caught in this same method, so a bad second takes the same path as a failure
        // in the conversion: one error line and an empty text.
        if (seconds < kMinSeconds || seconds > kMaxSeconds)
            throw std::out_of_range("the Unix time is outside the representable dates");
        return ClockText(Engine::Clock::Local(seconds));
    } catch (const std::exception& e) {
        Engine::Log::Error("{}  {}", seconds, e.what());
        return "";
    }
}

Engine::LocalDateTime DateUtil::StartTime() {
    return Engine::Clock::Utc(0);
}

int DateUtil::GetCurrDayInt() {
    return ExtDate::ToDayInt(Engine::Clock::LocalNow());
}

Engine::LocalDateTime DateUtil::ConvertIntDateTime(double d) {
    int64_t offset = EpochOffset();
    double wall = static_cast<double>(offset) + d;
    int64_t whole = static_cast<int64_t>(std::floor(wall));
    // Utc serves only to lay out the shifted wall-clock fields; the offset and the true Unix
    // second are set afterwards.
    Engine::LocalDateTime t = Engine::Clock::Utc(whole, static_cast<int>(std::floor((wall - whole) * 1000)));
    t.UtcOffsetSeconds = offset;
    t.UnixSeconds = whole - offset;
    return t;
}

double DateUtil::ConvertDateTimeInt(const Engine::LocalDateTime& t) {
    return WallSeconds(t) - static_cast<double>(EpochOffset());
}

int64_t DateUtil::GetTimeByDateTime(const Engine::LocalDateTime& t) {
    // The cast cuts toward zero, so -0.5 gives 0, not -1.
    return static_cast<int64_t>(ConvertDateTimeInt(t));
}

} // namespace Kelvo
