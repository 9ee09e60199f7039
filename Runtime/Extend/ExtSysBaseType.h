#pragma once
#include <string>

namespace Kelvo {

// Count-down texts from a number of seconds. Minutes are not capped at 59 (6000 gives "100:00").
class ExtSysBaseType {
public:
    static std::string TimerToMMSS(int seconds);
    static std::string TimerToMMSSChar(int seconds);
    static std::string TimerToHHMMSS(int seconds, bool forceHour);
};

} // namespace Kelvo
