/*
 * Owns the single Loop and prepares the global state around it. Init fills in missing folders,
 * resets application state, clock, random seed and screen, and only then builds the Loop, so its
 * constructor already finds them set. Step needs a prior Init.
 */
#include "Engine/Core/Engine.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Clock.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Screen.h"

#include <cstdlib>
#include <memory>

namespace Engine {

namespace {
std::unique_ptr<Loop> g_Engine;

std::string DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // An empty variable counts as unset. Without HOME either, the path starts at the current
    // directory.
    if (xdg && *xdg) return std::string(xdg) + "/tidewold";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tidewold";
}
} // namespace

void Init(const EngineOptions& options) {
    // The old Loop is destroyed before any global state is reset for the new one.
    if (g_Engine) Shutdown();
    EngineOptions o = options;
    if (o.DataDir.empty()) o.DataDir = DefaultDataDir();
#ifdef TIDEWOLD_ASSETS_DIR
    if (o.AssetsDir.empty()) o.AssetsDir = TIDEWOLD_ASSETS_DIR;
#endif
    ResetApplicationState();
    Clock::SetTimeZone(o.TimeZone);
    if (o.FakeClock)
        Clock::UseFake(o.ClockStartMillis);
    else
        Clock::UseReal();
    Random::Seed(o.Seed);
    Screen::Set(o.ScreenWidth, o.ScreenHeight);
    Screen::ResetSafeArea();
    g_Engine = std::make_unique<Loop>(o);
}

void Shutdown() {
    g_Engine.reset();
}

bool IsRunning() {
    return g_Engine != nullptr;
}

void Step(float dt) {
    g_Engine->Step(dt);
}

uint64_t AddFrameHook(FramePhase phase, std::function<void()> hook) {
    return Loop::Get().AddHook(phase, std::move(hook));
}

void RemoveFrameHook(uint64_t id) {
    // Tolerates a missing Loop, so a hook's owner may still remove it after Shutdown.
    if (Loop::Exists()) Loop::Get().RemoveHook(id);
}

} // namespace Engine
