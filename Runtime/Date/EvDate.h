#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Runtime/Date/MulTimeAction.h"
#include "Runtime/EventSys/GuardedEvent.h"

#include <functional>
#include <memory>

namespace Kelvo {

// The tick hub. A tick carries nothing: it is a prompt to read the clock (DateSys).
class EvDate {
public:
    // The current hub, made on first use and replaced by Reset().
    static EvDate& Ins();
    // Replaces the hub with an empty one: every handler of the old hub is dropped.
    static void Reset();
    // The current hub, shared: whoever raises keeps it alive across a Reset inside a handler.
    static std::shared_ptr<EvDate> Shared();

    // Raised once per wall-clock second. A throwing handler is logged; the others still run.
    GuardedEvent<> On1SecondPassed{"EvDate.On1SecondPassed"};
    // Rate (ticks per second) -> its record.
    Engine::OrderedMap<int, MulTimeAction> OnMultiPassed;

    Engine::EventToken RegisterMulTime(int multi, std::function<void()> action);
    template <typename T> Engine::EventToken RegisterMulTime(int multi, T* owner, void (T::*method)()) {
        return Record(multi).action.Add(owner, method);
    }
    // The record stays, also when its last handler goes.
    void RemoveMulTime(int multi, Engine::EventToken token);
    template <typename T> void RemoveMulTime(int multi, T* owner, void (T::*method)()) {
        if (MulTimeAction* r = OnMultiPassed.Find(multi)) r->action.Remove(owner, method);
    }
    void OnMulSecPassed(int multiply);

private:
    MulTimeAction& Record(int multi);
};

} // namespace Kelvo
