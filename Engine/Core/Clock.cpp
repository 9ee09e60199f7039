/*
 * Supplies Unix time and broken-down dates from either the system clock or a fake one moved by
 * hand. UnixMillis is the one place that chooses between them, and UnixSeconds and LocalNow build
 * on it. The time zone is set through the TZ variable, so it holds for the whole process and not
 * just for this class.
 */
#include "Engine/Core/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>

namespace Engine {

namespace {
struct ClockState {
    bool Fake = false;
    int64_t FakeMillis = 0;
    double FakeRemainder = 0; // sub-millisecond part of the frame deltas
    std::string Zone;
    std::optional<std::string> OriginalTz; // TZ as the process started, restored by SetTimeZone("")
    bool OriginalCaptured = false;
};
ClockState& S() {
    static ClockState s;
    return s;
}

LocalDateTime FromTm(const std::tm& tm, int64_t unixSeconds, int ms, int64_t offset) {
    LocalDateTime d;
    // tm counts years from 1900 and months from 0; a negative tm_isdst means unknown and is taken
    // as no daylight saving.
    d.Year = tm.tm_year + 1900;
    d.Month = tm.tm_mon + 1;
    d.Day = tm.tm_mday;
    d.Hour = tm.tm_hour;
    d.Minute = tm.tm_min;
    d.Second = tm.tm_sec;
    d.Millisecond = ms;
    d.WeekDay = tm.tm_wday;
    d.YearDay = tm.tm_yday;
    d.UtcOffsetSeconds = offset;
    d.IsDst = tm.tm_isdst > 0;
    d.UnixSeconds = unixSeconds;
    return d;
}
} // namespace

int64_t Clock::UnixMillis() {
    if (S().Fake) return S().FakeMillis;
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

int64_t Clock::UnixSeconds() {
    int64_t ms = UnixMillis();
    // Rounds down before 1970 too, where plain division would round towards zero: -1 ms gives -1
    // and -1001 ms gives -2.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

LocalDateTime Clock::Local(int64_t unixSeconds, int millisecond) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    localtime_r(&t, &tm);
    return FromTm(tm, unixSeconds, millisecond, tm.tm_gmtoff);
}

LocalDateTime Clock::LocalNow() {
    int64_t ms = UnixMillis();
    int64_t s = UnixSeconds();
    return Local(s, static_cast<int>(ms - s * 1000));
}

LocalDateTime Clock::Utc(int64_t unixSeconds, int millisecond) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    gmtime_r(&t, &tm);
    return FromTm(tm, unixSeconds, millisecond, 0);
}

int64_t Clock::LocalToUnix(int year, int month, int day, int hour, int minute, int second) {
    std::tm tm{};
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    tm.tm_hour = hour;
    tm.tm_min = minute;
    tm.tm_sec = second;
    // -1 lets mktime decide from the zone's rules whether daylight saving applies. It also
    // normalises fields out of range, so 32 January becomes 1 February.
    tm.tm_isdst = -1;
    return static_cast<int64_t>(std::mktime(&tm));
}

void Clock::SetTimeZone(const std::string& zone) {
    auto& s = S();
    // Captured once, before the first change; a later call would read back a zone set here instead
    // of the process default.
    if (!s.OriginalCaptured) {
        if (const char* tz = std::getenv("TZ")) s.OriginalTz = tz;
        s.OriginalCaptured = true;
    }
    s.Zone = zone;
    if (!zone.empty())
        setenv("TZ", zone.c_str(), 1);
    else if (s.OriginalTz)
        setenv("TZ", s.OriginalTz->c_str(), 1);
    else
        unsetenv("TZ");
    // localtime_r need not look at TZ again by itself, so the new value is loaded here.
    tzset();
}

const std::string& Clock::TimeZone() {
    return S().Zone;
}

void Clock::UseFake(int64_t startMillis) {
    S().Fake = true;
    S().FakeMillis = startMillis;
    S().FakeRemainder = 0;
}

void Clock::UseReal() {
    S().Fake = false;
}

bool Clock::IsFake() {
    return S().Fake;
}

void Clock::SetMillis(int64_t millis) {
    S().FakeMillis = millis;
    S().FakeRemainder = 0;
}

void Clock::AdvanceSeconds(double seconds) {
    // Carries the fraction so that short frames do not lose time: two steps of 16.6 ms add 16 with
    // 0.6 left, then 17 with 0.2 left. floor keeps the remainder from 0 up to 1 for negative steps
    // as well.
    auto& s = S();
    double ms = seconds * 1000.0 + s.FakeRemainder;
    double whole = std::floor(ms);
    s.FakeRemainder = ms - whole;
    s.FakeMillis += static_cast<int64_t>(whole);
}

} // namespace Engine
