/*
 * Drives the NPC-order button from three events. The map load decides whether the button shows,
 * and if the feature is still closed the button waits for its opening event. Every state change
 * reported by a maker is stored in mNPCs, and CheckState then works the badge out anew from the
 * whole collection.
 */
#include "Scripts/GUI/GWoldUINpcMade.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/NpcMade/NpcMadeDlg.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Moject/GsNpcRole.h"
#include "Scripts/Pools/ResEMerge.h"

namespace Tidewold {

void GWoldUINpcMade::Awake() {
    // An instance that fails the claim subscribes to nothing.
    if (!ClaimInstance()) return;
    // On Awake, not on enable: the button hides itself until the feature opens.
    EvIsland::Ins().OnMapLoaded.Add(this, &GWoldUINpcMade::OnMapLoaded);
    EvMoject::Ins().OnNpcStateChange.Add(this, &GWoldUINpcMade::OnNpcStateChange);
}

// Covers the opening event too, since the button may be destroyed while still waiting for it.
void GWoldUINpcMade::OnDestroy() {
    EvIsland::Ins().OnMapLoaded.Remove(this, &GWoldUINpcMade::OnMapLoaded);
    EvIsland::Ins().OnNpcMadeOpen.Remove(this, &GWoldUINpcMade::OnNpcMadeOpen);
    EvMoject::Ins().OnNpcStateChange.Remove(this, &GWoldUINpcMade::OnNpcStateChange);
}

void GWoldUINpcMade::OnMapLoaded() {
    const bool open = OwnMapMajor::Ins().IsNpcMadeOpen();
    GetObject()->SetActive(open);
    if (!open) EvIsland::Ins().OnNpcMadeOpen.Add(this, &GWoldUINpcMade::OnNpcMadeOpen);
}

void GWoldUINpcMade::OnNpcMadeOpen() {
    // The opening is awaited once, so the handler takes itself off before showing the button.
    EvIsland::Ins().OnNpcMadeOpen.Remove(this, &GWoldUINpcMade::OnNpcMadeOpen);
    GetObject()->SetActive(true);
}

void GWoldUINpcMade::OnNpcStateChange(GsNpcRole* role) {
    if (!role) return;
    // Keyed by goods id, so a maker that reports many times still holds one entry.
    mNPCs.Put(role->Data().id, Engine::Ref<GsNpcRole>(role));
    CheckState();
}

void GWoldUINpcMade::CheckState() {
    using Status = GsNpcRole::GsStatus;
    Engine::Transform* badge = icoBadge.Get();
    if (!badge) return;
    const ResEMerge* res = ResEMerge::Ins.Get();
    bool finish = false, making = false, yes = false;
    for (const auto& [id, ref] : mNPCs) {
        const GsNpcRole* role = ref.Get();
        // Entries are not erased when a maker goes, so those that are gone or removed are passed
        // over here.
        if (!role || role->IsRemoved()) continue;
        if (role->Status == Status::MadeWait && role->CanMarkerMade()) {
            // Nothing outranks "yes", so the remaining makers cannot change the result.
            yes = true;
            break;
        }
        finish = finish || role->Status == Status::MadeOk;
        making = making || role->Status == Status::Making;
    }
    Engine::SpritePtr sprite;
    // With one maker in Making and another in MadeOk both flags are true, and the order of the
    // tests picks the finish picture.
    if (res) sprite = yes ? res->spBadgeYes : finish ? res->spBadgeFinish : making ? res->spBadgeMaking : nullptr;
    const bool shown = yes || finish || making;
    badge->GetObject()->SetActive(shown);
    if (!shown) return;
    Engine::Transform* pop = badge->ChildCount() > 0 ? badge->GetChild(0) : nullptr;
    // The child count is checked at each level, so a badge without the nested picture still
    // toggles but gets no sprite.
    Engine::Transform* icon = pop && pop->ChildCount() > 0 ? pop->GetChild(0) : nullptr;
    if (Engine::Image* image = icon ? icon->GetObject()->GetComponent<Engine::Image>() : nullptr)
        image->SetSprite(sprite);
}

void GWoldUINpcMade::OnTapNpcMade() {
    NpcMadeDlg::TapShow(nullptr);
}

} // namespace Tidewold
