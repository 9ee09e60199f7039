#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Tidewold {

// One entry of the game's pop-up queue: what to put in front of the player, and whether it is over
// as soon as it started (an action) or only when something says so (a dialog's dismissal).
class Interact {
public:
    using Action = std::function<void(const std::shared_ptr<Interact>&)>;

    Interact(std::string name, Action action, bool autoComplete);

    // What the entry is, and its saved form. Names beginning "AA" are re-created after a restart.
    std::string name;
    Action action;
    bool autoComplete = false;
    // Not started before this device time (Unix ms); 0 = due at once.
    int64_t invokeTime = 0;
    bool isComplete = false;

    // Due seconds from now, truncated to whole milliseconds.
    Interact& Delay(float seconds);
    // isComplete = autoComplete, then the action runs with this entry. An action that throws is logged
    // and leaves the entry complete.
    void Invoke(const std::shared_ptr<Interact>& self);
};

using InteractPtr = std::shared_ptr<Interact>;

} // namespace Tidewold
