/*
 * Forwards routines and named timed calls to the Loop with this component as owner, and keeps no
 * state of its own.
 */
#include "Engine/Core/Behaviour.h"

#include "Engine/Core/Loop.h"

namespace Engine {

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    return Loop::Get().StartRoutine(this, std::move(routine));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    Loop::Get().StopRoutine(handle);
}

void Behaviour::StopAllRoutines() {
    // Passing the owner limits this to the component's own routines.
    Loop::Get().StopAllRoutines(this);
}

void Behaviour::Invoke(const std::string& name, float seconds, std::function<void()> action) {
    Loop::TimedCallOptions opt;
    // Ties the call to the enabled state; the name is what CancelInvoke and IsInvoking look it up
    // by.
    opt.CancelOnDisable = true;
    opt.Name = name;
    Loop::Get().After(this, seconds, std::move(action), opt);
}

void Behaviour::CancelInvoke(const std::string& name) {
    Loop::Get().CancelNamed(this, name);
}

void Behaviour::CancelInvoke() {
    Loop::Get().CancelAllNamed(this);
}

bool Behaviour::IsInvoking(const std::string& name) const {
    return Loop::Get().HasNamed(this, name);
}

} // namespace Engine
