#include "Engine/UI/EventTrigger.h"

namespace Engine {

void EventTrigger::Run(EventTriggerType type, PointerEventData& e) {
    // A listener may add entries: walk a copy of the handlers of this moment.
    std::vector<Event<PointerEventData&>> matching;
    for (auto& entry : Triggers)
        if (entry.EventID == type) matching.push_back(entry.Callback);
    for (auto& ev : matching)
        ev.Raise(e);
}

} // namespace Engine
