#pragma once
#include "Engine/Core/Clock.h"

#include <cstdint>
#include <string>

namespace Kelvo {

// Date conversions of the older framework style. The epoch is 1970-01-01 00:00:00; the "local epoch"
// is that instant in local wall-clock time, with the offset the zone had then.
class DateUtil {
public:
    static constexpr const char* FormatClock = "{0:dd/MM HH:mm}";
    static constexpr const char* FormatDay = "{0:yyyyMMdd}";

    static int64_t CurrentTimeMillis();
    static int64_t CurrentSecondsI();
    static Engine::LocalDateTime TimestampToLocalTime(int64_t ms);
    // Local now as dd/MM HH:mm.
    static std::string GetGameLogClock();
    // The Unix second in local time as dd/MM HH:mm; "" and an error line for a second out of range.
    static std::string GetGameTimeClock(int64_t seconds);
    static Engine::LocalDateTime StartTime();
    // Local today as yyyyMMdd; 0 when it does not parse.
    static int GetCurrDayInt();
    // The local epoch plus d seconds of wall-clock time.
    static Engine::LocalDateTime ConvertIntDateTime(double d);
    // Seconds of wall-clock time from the local epoch to t.
    static double ConvertDateTimeInt(const Engine::LocalDateTime& t);
    static int64_t GetTimeByDateTime(const Engine::LocalDateTime& t);
};

} // namespace Kelvo
