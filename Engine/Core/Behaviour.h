#pragma once
#include "Engine/Core/Component.h"
#include "Engine/Core/Routine.h"

#include <functional>
#include <string>

namespace Engine {

// The base of game components: a Component that can run routines and timed invocations.
class Behaviour : public Component {
public:
    // Starts a routine owned by this component; it runs at once up to its first wait.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    // Timed invocation by name in game time. Never runs in the frame it was asked; cancelled when this
    // component is disabled, its object deactivated, or it is destroyed.
    void Invoke(const std::string& name, float seconds, std::function<void()> action);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    Behaviour() = default;
};

} // namespace Engine
