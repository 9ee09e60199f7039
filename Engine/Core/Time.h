#pragma once
#include <cstdint>

namespace Engine {

// Game time (frame deltas times the time scale, one frame's delta capped at 1/3 s), unscaled time
// (not capped), real time since start and the frame count.
class Time {
public:
    static constexpr float MaxDeltaTime = 1.f / 3.f;
    static constexpr float FixedDeltaTime = 0.02f;

    static float DeltaTime();         // game delta of this frame (0.02 inside fixed steps)
    static float UnscaledDeltaTime(); // not capped
    static double GameTime();
    static double UnscaledTime();
    static double Realtime();         // seconds since the engine started, from the frame deltas
    static int64_t FrameCount();
    static float TimeScale();
    // Only tests change the time scale.
    static void SetTimeScale(float scale);
};

} // namespace Engine
