#pragma once
#include "Engine/Core/Clock.h"

#include <cstdint>

namespace Kelvo {

class ExtDate {
public:
    // The date as the integer yyyyMMdd.
    static int ToDayInt(const Engine::LocalDateTime& date);
    static Engine::LocalDateTime ToUtcDateByMillion(int64_t ms);
    static Engine::LocalDateTime ToUtcDateBySeconds(int64_t s);
};

} // namespace Kelvo
