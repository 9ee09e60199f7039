#pragma once
#include "Engine/Core/Event.h"

#include <memory>

namespace Tidewold {

// One event of a game hub. A raise runs the handlers as they were when it started: a handler that
// attaches or detaches another one changes only later raises.
template <typename... Args> class HubEvent : public Engine::Event<Args...> {
public:
    HubEvent() : Engine::Event<Args...>(Engine::EventRemoval::RunSnapshot) {}
};

// The static instance of a game hub. Reset replaces it with a fresh one, which drops every handler;
// tokens taken from the old hub find nothing on the new one, so detaching them is harmless.
template <typename T> class EvHub {
public:
    static T& Ins() {
        auto& slot = Slot();
        if (!slot) slot.reset(new T());
        return *slot;
    }

    static void Reset() {
        // The old hub stays alive until the next reset: a raise that is running on it when the
        // reset happens finishes on its own copy.
        Retired() = std::move(Slot());
        Slot().reset(new T());
    }

protected:
    EvHub() = default;

private:
    static std::unique_ptr<T>& Slot() {
        static std::unique_ptr<T> s;
        return s;
    }
    static std::unique_ptr<T>& Retired() {
        static std::unique_ptr<T> s;
        return s;
    }
};

} // namespace Tidewold
