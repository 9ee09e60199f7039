#include "Scripts/Data/Extend/ExtSystem.h"

#include <fmt/format.h>

#include <algorithm>
#include <limits>

namespace Tidewold {

namespace {
// The framework's countdown texts count in 32-bit seconds.
std::string MMSS(int32_t seconds) {
    seconds = std::max(seconds, 0);
    return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
}
} // namespace

std::string ExtSystem::TimerToHHmmSS(int64_t seconds) {
    const auto s = static_cast<int32_t>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                            std::numeric_limits<int32_t>::max()));
    if (s < 3600) return MMSS(s);
    return fmt::format("{:02}:{}", s / 3600, MMSS(s % 3600));
}

} // namespace Tidewold
