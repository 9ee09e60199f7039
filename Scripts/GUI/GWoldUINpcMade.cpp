#include "Scripts/GUI/GWoldUINpcMade.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"

namespace Tidewold {

void GWoldUINpcMade::Awake() {
    if (!ClaimInstance()) return;
    // On Awake, not on enable: the button hides itself until the feature opens.
    EvIsland::Ins().OnMapLoaded.Add(this, &GWoldUINpcMade::OnMapLoaded);
}

void GWoldUINpcMade::OnDestroy() {
    EvIsland::Ins().OnMapLoaded.Remove(this, &GWoldUINpcMade::OnMapLoaded);
    EvIsland::Ins().OnNpcMadeOpen.Remove(this, &GWoldUINpcMade::OnNpcMadeOpen);
}

void GWoldUINpcMade::OnMapLoaded() {
    const bool open = OwnMapMajor::Ins().IsNpcMadeOpen();
    GetObject()->SetActive(open);
    if (!open) EvIsland::Ins().OnNpcMadeOpen.Add(this, &GWoldUINpcMade::OnNpcMadeOpen);
}

void GWoldUINpcMade::OnNpcMadeOpen() {
    EvIsland::Ins().OnNpcMadeOpen.Remove(this, &GWoldUINpcMade::OnNpcMadeOpen);
    GetObject()->SetActive(true);
}

void GWoldUINpcMade::OnTapNpcMade() {
    // The order dialog comes with the NPC orders.
    Engine::Log::Info("GWoldUINpcMade.OnTapNpcMade: no order dialog yet");
}

} // namespace Tidewold
