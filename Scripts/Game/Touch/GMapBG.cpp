/*
 * Hooks the background's tap forwarder to the one shared map receiver when the object starts; with
 * no forwarder it logs an error and stops there.
 */
#include "Scripts/Game/Touch/GMapBG.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Scripts/Game/Touch/GTouchMap.h"

namespace Tidewold {

void GMapBG::Start() {
    auto* tap = GetComponent<Kelvo::TapCollider2DEvent>();
    if (!tap) {
        Engine::Log::Error("GMapBG {}: no tap forwarder; the map cannot be panned", GetObject()->Name());
        return;
    }
    tap->iTap = &GTouchMap::Ins;
}

} // namespace Tidewold
