/*
 * Moves the marker along with the item held by the touch layer and colours it by the verdict of
 * GFocusTrigger. The event handlers stay subscribed while the object is hidden, which lets the
 * start of a drag switch it on again; Update runs only while it is shown.
 */
#include "Scripts/Game/Touch/GFocusTile.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/Touch/GFocusTrigger.h"
#include "Scripts/Game/Touch/GTouchMoject.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

void GFocusTile::Awake() {
    // A second instance stops here and subscribes to nothing.
    if (!ClaimInstance()) return;
    mRender = GetComponent<Engine::SpriteRenderer>();
    auto& hub = EvMoject::Ins();
    hub.OnTapDown.Add(this, &GFocusTile::OnTapDown);
    hub.OnTapMoveBegin.Add(this, &GFocusTile::OnTapMoveBegin);
    hub.OnTapUp.Add(this, &GFocusTile::OnTapUp);
    hub.OnMoveTile.Add(this, &GFocusTile::OnTileMove);
    Show(false);
}

void GFocusTile::OnDestroy() {
    auto& hub = EvMoject::Ins();
    hub.OnTapDown.Remove(this, &GFocusTile::OnTapDown);
    hub.OnTapMoveBegin.Remove(this, &GFocusTile::OnTapMoveBegin);
    hub.OnTapUp.Remove(this, &GFocusTile::OnTapUp);
    hub.OnMoveTile.Remove(this, &GFocusTile::OnTileMove);
}

void GFocusTile::Show(bool on) {
    if (GetObject()->ActiveSelf() != on) GetObject()->SetActive(on);
}

void GFocusTile::OnTapDown(Goods*) {
    // Placed already at the press, so the marker does not flash at its old place when the drag
    // begins.
    if (Goods* held = GTouchMoject::Ins.focus.Get()) GetTransform()->SetPosition(held->Position());
}

void GFocusTile::OnTapMoveBegin(Goods*) {
    Show(true);
    if (auto* a = anim.Get()) a->Play(StateFocus, 0, 0);
}

void GFocusTile::OnTileMove(Goods*) {
    GFocusTrigger* trigger = GFocusTrigger::Ins.Get();
    // The trigger has to judge the cell before this event is raised; without a trigger the marker
    // is red.
    if (auto* r = mRender.Get()) r->SetColor(trigger && trigger->Valid ? ColorValid : ColorInvalid);
}

void GFocusTile::OnTapUp(Goods*) {
    Show(false);
}

void GFocusTile::Update() {
    Goods* held = GTouchMoject::Ins.focus.Get();
    // The held item can vanish without a tap up, so the marker also hides itself.
    if (!held) {
        Show(false);
        return;
    }
    GetTransform()->SetPosition(held->Position());
}

} // namespace Tidewold
