#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace Engine {

struct EngineOptions {
    bool Headless = true;
    // Fake device clock starting here (tests, reproducible runs); the real clock otherwise.
    bool FakeClock = true;
    int64_t ClockStartMillis = 1700000000000; // 2023-11-14 22:13:20 UTC
    std::string TimeZone;                     // empty: the process default
    uint32_t Seed = 12345;
    std::string DataDir;   // empty: a temporary folder when headless, else the XDG data dir + "/tidewold"
    std::string AssetsDir; // empty: the source tree's assets folder
    int ScreenWidth = 720;
    int ScreenHeight = 1280;
};

// Starts a fresh engine (tests make one per test).
void Init(const EngineOptions& options = {});
void Shutdown();
bool IsRunning();
// Advances one frame of dt seconds: input, fixed steps with contacts, update, routines and timed
// calls, animators and tweens, late update, end-of-frame destruction, scene loads, render.
void Step(float dt);

// Where engine modules plug their per-frame work. FixedStep runs after each fixed update (contacts).
enum class FramePhase { FrameStart, Input, FixedStep, Services, Animate, LateUpdate, EndOfFrame, Render };
uint64_t AddFrameHook(FramePhase phase, std::function<void()> hook);
void RemoveFrameHook(uint64_t id);

} // namespace Engine
