/*
 * Passes the time queries and the time scale through to Loop, which holds the clocks; nothing is
 * stored or computed here.
 */
#include "Engine/Core/Time.h"

#include "Engine/Core/Loop.h"

namespace Engine {

float Time::DeltaTime() {
    return Loop::Get().DeltaTime();
}

float Time::UnscaledDeltaTime() {
    return Loop::Get().UnscaledDeltaTime();
}

double Time::GameTime() {
    return Loop::Get().GameTime();
}

double Time::UnscaledTime() {
    return Loop::Get().UnscaledTime();
}

double Time::Realtime() {
    // Reads the same source as UnscaledTime, so it is no finer clock for timing work within a
    // frame.
    return Loop::Get().UnscaledTime();
}

int64_t Time::FrameCount() {
    return Loop::Get().FrameCount();
}

float Time::TimeScale() {
    return Loop::Get().TimeScale();
}

void Time::SetTimeScale(float scale) {
    Loop::Get().SetTimeScale(scale);
}

} // namespace Engine
