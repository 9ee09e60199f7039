#pragma once
#include "Engine/Input/PointerEventData.h"
#include "Engine/UI/EventTrigger.h"
#include "Runtime/Extend/ObjArg.h"

#include <functional>

namespace Kelvo {

// Pointer-event listeners through the object's event trigger.
class ExtendEvent {
public:
    // Adds the callback to the trigger's last entry of that type, or to a new entry when there is none;
    // the trigger is added to the object when it has none.
    static void AddListener(ObjArg obj, Engine::EventTriggerType eventType,
                            std::function<void(Engine::PointerEventData&)> callback);
};

} // namespace Kelvo
