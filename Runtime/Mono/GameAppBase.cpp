/*
 * Keeps the device awake, logs focus changes, and turns PostDelayed calls into routines that wait
 * before running their action.
 */
#include "Runtime/Mono/GameAppBase.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"

namespace Kelvo {

void GameAppBase::Awake() {
    Engine::Application::SetNeverSleep(true);
}

void GameAppBase::OnApplicationFocus(bool focused) {
    Engine::Log::Info("OnApplicationFocus: {}", focused ? "True" : "False");
}

void GameAppBase::PostDelayed(float delay, std::function<void()> run) {
    StartRoutine(DelayedRun(delay, std::move(run)));
}

// The action is taken by value because the routine outlives the PostDelayed call.
Engine::Routine GameAppBase::DelayedRun(float delay, std::function<void()> run) {
    co_await Engine::WaitSeconds(delay);
    if (run) run();
}

} // namespace Kelvo
