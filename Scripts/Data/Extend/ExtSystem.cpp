#include "Scripts/Data/Extend/ExtSystem.h"

#include "Runtime/Extend/ExtSysBaseType.h"

#include <algorithm>
#include <limits>

namespace Tidewold {

std::string ExtSystem::TimerToHHmmSS(int64_t seconds) {
    // The framework's countdown texts count in 32-bit seconds.
    const auto s = static_cast<int>(std::clamp<int64_t>(seconds, std::numeric_limits<int32_t>::min(),
                                                        std::numeric_limits<int32_t>::max()));
    return Kelvo::ExtSysBaseType::TimerToHHMMSS(s, false);
}

} // namespace Tidewold
