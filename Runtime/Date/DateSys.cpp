#include "Runtime/Date/DateSys.h"

#include "Engine/Core/Time.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Date/ExtDate.h"

namespace Kelvo {

namespace {
int64_t FloorDiv(int64_t a, int64_t b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}
} // namespace

Engine::LocalDateTime DateSys::Now() {
    return Engine::Clock::LocalNow();
}

Engine::LocalDateTime DateSys::UtcNow() {
    return ExtDate::ToUtcDateByMillion(Engine::Clock::UnixMillis());
}

int64_t DateSys::CurrentTimeSeconds() {
    return Engine::Clock::UnixSeconds();
}

int64_t DateSys::CurrentTimeMillis() {
    return Engine::Clock::UnixMillis();
}

int DateSys::CurrentDayInt() {
    return ExtDate::ToDayInt(Now());
}

int64_t DateSys::NextDayTimeSeconds() {
    Engine::LocalDateTime now = Now();
    // mktime carries day 32 into the next month and picks the offset of that date.
    return Engine::Clock::LocalToUnix(now.Year, now.Month, now.Day + 1);
}

int64_t DateSys::NextDayDeltaSecond() {
    int64_t nowMs = Engine::Clock::UnixMillis();
    Engine::LocalDateTime now = Engine::Clock::Local(FloorDiv(nowMs, 1000));
    int64_t midnight = Engine::Clock::LocalToUnix(now.Year, now.Month, now.Day + 1);
    return (midnight * 1000 - nowMs) / 1000;
}

double DateSys::SecondFraction() {
    int64_t ms = Engine::Clock::UnixMillis();
    return static_cast<double>(ms - FloorDiv(ms, 1000) * 1000) / 1000.0;
}

void DateSys::Awake() {
    Ins = this;
}

void DateSys::Start() {
    // The clock already includes this frame's delta, so the first update adds nothing.
    unscaleTime = SecondFraction();
    m_SeedFrame = Engine::Time::FrameCount();
}

void DateSys::Update() {
    float dt = Engine::Time::UnscaledDeltaTime();
    if (Engine::Time::FrameCount() != m_SeedFrame) unscaleTime += dt;

    std::shared_ptr<EvDate> hub = EvDate::Shared();
    if (unscaleTime >= 1.0) {
        // Re-seeding from the wall clock keeps the ticks on whole seconds; missed seconds are not replayed.
        unscaleTime = SecondFraction();
        if (hub->On1SecondPassed) hub->On1SecondPassed.Raise();
    }

    for (int rate : hub->OnMultiPassed.Keys()) {
        MulTimeAction* record = hub->OnMultiPassed.Find(rate);
        if (!record) continue;
        double d = record->duration + static_cast<double>(dt) * rate;
        if (d >= 1.0) {
            hub->OnMulSecPassed(rate);
            d = 0; // the remainder is dropped, not carried
        }
        if ((record = hub->OnMultiPassed.Find(rate))) record->duration = d;
    }
}

} // namespace Kelvo
