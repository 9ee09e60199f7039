/*
 * Gives a queue entry its earliest start time and runs its action, turning exceptions into a
 * finished entry.
 */
#include "Scripts/Game/Interact/Interact.h"

#include "Engine/Core/Log.h"
#include "Runtime/Date/DateSys.h"

#include <cmath>
#include <exception>
#include <utility>

namespace Tidewold {

Interact::Interact(std::string name_, Action action_, bool autoComplete_)
    : name(std::move(name_)), action(std::move(action_)), autoComplete(autoComplete_) {}

Interact& Interact::Delay(float seconds) {
    // Counted from the moment of this call, not from the push: 1.5 seconds gives now + 1500 ms.
    invokeTime = Kelvo::DateSys::CurrentTimeMillis() + static_cast<int64_t>(std::trunc(seconds * 1000.0));
    return *this;
}

void Interact::Invoke(const std::shared_ptr<Interact>& self) {
    // Set before the action runs, so an action can still mark its entry complete and a save made
    // inside it sees the right state.
    isComplete = autoComplete;
    if (!action) return;
    // An entry whose start failed would hold the queue for good: it is over instead.
    try {
        action(self);
    } catch (const std::exception& e) {
        Engine::Log::Error("Interact {}: the action failed: {}", name, e.what());
        isComplete = true;
    } catch (...) {
        Engine::Log::Error("Interact {}: the action failed", name);
        isComplete = true;
    }
}

} // namespace Tidewold
