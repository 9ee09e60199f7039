/*
 * Turns seconds into zero-padded clock text; both minute formats go through MinutesSeconds, which
 * treats a negative count as 0.
 */
#include "Runtime/Extend/ExtSysBaseType.h"

#include <fmt/format.h>

namespace Kelvo {

namespace {
std::string MinutesSeconds(int seconds, const char* mark, const char* end) {
    if (seconds < 0) seconds = 0;
    int m = seconds / 60, s = seconds % 60;
    return fmt::format("{}{}{}{}{}{}", m < 10 ? "0" : "", m, mark, s < 10 ? "0" : "", s, end);
}
} // namespace

std::string ExtSysBaseType::TimerToMMSS(int seconds) {
    return MinutesSeconds(seconds, ":", "");
}

std::string ExtSysBaseType::TimerToMMSSChar(int seconds) {
    return MinutesSeconds(seconds, "m", "s");
}

std::string ExtSysBaseType::TimerToHHMMSS(int seconds, bool forceHour) {
    if (seconds < 3600 && !forceHour) return TimerToMMSS(seconds);
    int hours = seconds / 3600;
    // The remainder is below 3600, so here the minutes stay below 60: 3661 splits into 1 hour and
    // 61 seconds, giving "01:01:01".
    return fmt::format("{}{}:{}", seconds < 36000 ? "0" : "", hours, TimerToMMSS(seconds % 3600));
}

} // namespace Kelvo
