#pragma once
#include "Engine/Core/Behaviour.h"

#include <functional>

namespace Kelvo {

// The app component: keeps the screen awake and runs actions later in game time.
class GameAppBase : public Engine::Behaviour {
public:
    // Runs `run` once after `delay` seconds of game time; never before this call returns, also for a
    // delay of 0 or less. Pending actions are dropped when the app object is deactivated or destroyed.
    void PostDelayed(float delay, std::function<void()> run);
    void Post(std::function<void()> run, float delay) { PostDelayed(delay, std::move(run)); }

protected:
    void Awake() override;
    void OnApplicationFocus(bool focused) override;

private:
    Engine::Routine DelayedRun(float delay, std::function<void()> run);
};

} // namespace Kelvo
