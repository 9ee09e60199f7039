/*
 * Grants the energy effect on a tap and sends the item's picture flying to the HUD's energy
 * widget. While the item is on the board, the glow found by OnBuild is kept just behind the icon
 * by LateUpdate. The tap frees the tile, saves picture and position, despawns the item and sets
 * the effect; the flight comes last and is only for show.
 */
#include "Scripts/Moject/GsExEnergy.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Engine/UI/RectTransform.h"
#include "Scripts/GUI/GWoldUIEnergy.h"
#include "Scripts/Game/Award/GTipRwdUI.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Pools/MonoPool.h"

namespace Tidewold {

void GsExEnergy::OnBuild(const DGoodsItem& data, GenBy genBy) {
    Goods::OnBuild(data, genBy);
    // Cleared first, so a rebuild that finds no glow does not keep the earlier one.
    m_Light = nullptr;
    Engine::Transform* t = GetTransform();
    if (t->ChildCount() == 0) return;
    auto* light = t->GetChild(0)->GetObject()->GetComponent<Engine::SpriteRenderer>();
    // A template whose first child is the icon itself has no glow.
    if (light && light != Icon()) m_Light = light;
}

void GsExEnergy::LateUpdate() {
    Engine::SpriteRenderer* light = m_Light.Get();
    Engine::SpriteRenderer* icon = Icon();
    if (!light || !icon) return;
    // The layer is copied as well, since orders compare only within one layer. An icon at order
    // 120 puts the glow at 119.
    light->SetSortingLayerID(icon->SortingLayerID());
    light->SetSortingOrder(icon->SortingOrder() - 1);
}

void GsExEnergy::OnTapMoveBegin() {
    Goods::OnTapMoveBegin();
    HoverArrowHide();
}

void GsExEnergy::OnTapClick() {
    HoverArrowHide();
    if (IsRemoved()) return;
    GWoldGameAR::MojTileRemove(this);
    // Read before the item leaves: its picture and where it stood.
    const Engine::SpriteRenderer* icon = Icon();
    Engine::SpritePtr sprite = icon ? icon->GetSprite() : nullptr;
    const Engine::Vector3 from = Position();
    DeSpawn();
    // Assigned, not added: tapping a second item sets the same InfiniteSeconds again instead of
    // stacking.
    OwnMapMajor::Ins().Active.Infinite = InfiniteSeconds;
    FlyToEnergy(std::move(sprite), from);
}

void GsExEnergy::FlyToEnergy(Engine::SpritePtr sprite, Engine::Vector3 from) {
    // Without the HUD's widget, or without a picture, the energy is granted without the flight.
    GWoldUIEnergy* widget = GWoldUIEnergy::Ins.Get();
    if (!widget || !sprite) return;
    GTipRwdUI* tip = MonoPool::SpawnTipRewardUI();
    if (!tip) return;
    const Engine::Vector3 start = GTipRwdUI::BoardToHud(from);
    // The widget's middle: its pivot is not its centre.
    Engine::Vector3 to = widget->GetTransform()->Position();
    if (auto* rect = widget->GetObject()->GetTransformAs<Engine::RectTransform>()) {
        Engine::Vector3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 are diagonal, so their average is the centre: (10, 20) and (30, 40) give
        // (20, 30).
        to = (corners[0] + corners[2]) * 0.5f;
    }
    // Halfway across, but raised by FlyRise from the start's height, not the widget's, which bends
    // the path.
    const Engine::Vector3 mid{(start.x + to.x) / 2, start.y + FlyRise, to.z};
    tip->FlyAlong(std::move(sprite), start, {start, mid, to}, FlyTime);
}

void GsExEnergy::OnMoveStart() {
    Goods::OnMoveStart();
    HoverArrowHide();
}

void GsExEnergy::OnMoveEnd() {
    Goods::OnMoveEnd();
    // The arrow hidden at the start of the move returns only if the item is still there.
    if (!IsRemoved()) HoverArrowShow();
}

void GsExEnergy::OnAnimGenOver() {
    Goods::OnAnimGenOver();
}

} // namespace Tidewold
