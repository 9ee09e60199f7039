/*
 * Attaches a callback to a scene object's event trigger, sharing an existing entry of the same
 * event type.
 */
#include "Runtime/Extend/ExtendEvent.h"

#include <stdexcept>

namespace Kelvo {

void ExtendEvent::AddListener(ObjArg obj, Engine::EventTriggerType eventType,
                              std::function<void(Engine::PointerEventData&)> callback) {
    if (!obj) throw std::invalid_argument("ExtendEvent.AddListener: no object");
    auto* trigger = obj.Obj->GetOrAddComponent<Engine::EventTrigger>();
    Engine::EventTrigger::Entry* target = nullptr;
    for (auto& entry : trigger->Triggers)
        if (entry.EventID == eventType) target = &entry;
    if (!target) {
        trigger->Triggers.emplace_back();
        // Taken after the append, so that it points at the new entry in its final place in the
        // list.
        target = &trigger->Triggers.back();
        target->EventID = eventType;
    }
    target->Callback.Add(std::move(callback));
}

} // namespace Kelvo
