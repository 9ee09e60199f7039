#pragma once
#include <cstdint>
#include <string>

namespace Engine {

struct LocalDateTime {
    int Year = 1970, Month = 1, Day = 1, Hour = 0, Minute = 0, Second = 0, Millisecond = 0;
    int WeekDay = 4;  // 0 = Sunday
    int YearDay = 0;  // 0-based
    int64_t UtcOffsetSeconds = 0;
    bool IsDst = false;
    int64_t UnixSeconds = 0;
};

// The device clock: Unix time and local time with the device's time zone and daylight-saving rules.
// Tests use a fake clock (advanced by the frame deltas, settable, allowed to jump) and set the zone.
class Clock {
public:
    static int64_t UnixMillis();
    static int64_t UnixSeconds();
    static LocalDateTime Local(int64_t unixSeconds, int millisecond = 0);
    static LocalDateTime LocalNow();
    // The Unix second of a local wall-clock time (the earlier one when ambiguous, as mktime decides).
    static int64_t LocalToUnix(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // The UTC date and time of a Unix second.
    static LocalDateTime Utc(int64_t unixSeconds, int millisecond = 0);

    // An IANA name such as "Europe/Berlin"; empty restores the process default.
    static void SetTimeZone(const std::string& zone);
    static const std::string& TimeZone();

    static void UseFake(int64_t startMillis);
    static void UseReal();
    static bool IsFake();
    static void SetMillis(int64_t millis);
    static void AdvanceSeconds(double seconds);
};

} // namespace Engine
