/*
 * Packs dates into integers that sort by date and splits Unix times into UTC fields.
 */
#include "Runtime/Date/ExtDate.h"

namespace Kelvo {

int ExtDate::ToDayInt(const Engine::LocalDateTime& date) {
    // 2024-03-05 gives 20240000 + 300 + 5 = 20240305.
    return date.Year * 10000 + date.Month * 100 + date.Day;
}

Engine::LocalDateTime ExtDate::ToUtcDateByMillion(int64_t ms) {
    int64_t s = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return Engine::Clock::Utc(s, static_cast<int>(ms - s * 1000));
}

Engine::LocalDateTime ExtDate::ToUtcDateBySeconds(int64_t s) {
    return Engine::Clock::Utc(s);
}

} // namespace Kelvo
