#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Tween/Sequence.h"

#include <functional>

namespace Kelvo {

// Sequence shortcuts; the sequences start playing on their own. The id of a component's (or scene
// object's) sequences is that object, so ClearActions reaches them; they are dropped unfinished once
// that object is destroyed.
class ExtTween {
public:
    static Engine::Sequence Sequence(const Engine::Object* ui);
    static Engine::Sequence Delay(float duration);
    // An interval, then the action; returned with the id of ui.
    static Engine::Sequence Delay(const Engine::Object* ui, float delaySeconds, std::function<void()> action);
    // Kills every tween with the id of ui, completing it first when asked.
    static void ClearActions(const Engine::Object* ui, bool complete);
};

} // namespace Kelvo
