#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Ref.h"

#include <cstdint>

namespace Kelvo {

// The device clock for the game, and the per-frame driver of the ticks of EvDate.
class DateSys : public Engine::Behaviour {
public:
    // The live clock component; the newest to wake wins.
    inline static Engine::Ref<DateSys> Ins;

    static constexpr const char* FormatDayInt = "{0:yyyyMMdd}";

    // Fraction of the current wall-clock second, in seconds.
    double unscaleTime = 0;

    static Engine::LocalDateTime Now();
    static Engine::LocalDateTime UtcNow();
    // Unix time in whole seconds: what every timer and save record stores.
    static int64_t CurrentTimeSeconds();
    static int64_t CurrentTimeMillis();
    // The local date as yyyyMMdd.
    static int CurrentDayInt();
    // Whole seconds to the next local midnight, truncated (0 during the last second of the day). To
    // schedule something at the day change, use NextDayTimeSeconds or round up.
    static int64_t NextDayDeltaSecond();
    // The next local midnight as a Unix second (true across daylight-saving changes).
    static int64_t NextDayTimeSeconds();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    static double SecondFraction();
    int64_t m_SeedFrame = -1;
};

} // namespace Kelvo
