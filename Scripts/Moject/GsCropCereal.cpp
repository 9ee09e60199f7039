/*
 * Collects all products on the board at one tap. OnTapClick gathers them from the map and calls
 * Award on each; Award frees the tile, books the product, despawns it and sends its picture flying
 * to the order button. The other hooks hide the arrow when a move begins and show it again once
 * the product has settled.
 */
#include "Scripts/Moject/GsCropCereal.h"

#include "Engine/Core/Random.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/Award/GTipRwdUI.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Pools/MonoPool.h"

namespace Tidewold {

std::vector<Engine::Ref<GsCropCereal>> GsCropCereal::s_List;

void GsCropCereal::OnTapClick() {
    s_List.clear();
    if (GMapMap* map = GMapMap::Ins.Get()) {
        for (const auto& [key, item] : map->items)
            if (auto* product = dynamic_cast<GsCropCereal*>(item.Get())) s_List.emplace_back(product);
    }
    // A snapshot: each award changes the board's item table.
    const auto list = s_List;
    // Tested right before its turn, because the awards ahead of it have already changed the board.
    for (const auto& product : list)
        if (product && !product->IsRemoved()) product->Award();
    s_List.clear();
}

void GsCropCereal::Award() {
    GWoldGameAR::MojTileRemove(this);
    HoverArrowHide();
    GTapHandler::OnTapClickAwardProduct(this);
    // Read before the item leaves: its picture and where it stood.
    const Engine::SpriteRenderer* icon = Icon();
    Engine::SpritePtr sprite = icon ? icon->GetSprite() : nullptr;
    const Engine::Vector3 from = Position();
    DeSpawn();
    FlyToOrders(std::move(sprite), from);
}

void GsCropCereal::FlyToOrders(Engine::SpritePtr sprite, Engine::Vector3 from) {
    // A board without the HUD (no order button), or a product without a picture, collects without
    // the flight.
    GWoldUINpcMade* button = GWoldUINpcMade::Ins.Get();
    if (!button || !sprite) return;
    GTipRwdUI* tip = MonoPool::SpawnTipRewardUI();
    if (!tip) return;
    const Engine::Vector3 start = GTipRwdUI::BoardToHud(from);
    const Engine::Vector3 to = button->GetTransform()->Position();
    // With the button at y 4 the threshold is 5: a start at y 6 passes over 6.5, while a start at
    // y 2 passes over 5.
    const float midY = start.y > to.y + FlyHigh ? start.y + FlyRise : to.y + FlyHigh;
    const Engine::Vector3 mid{(start.x + to.x) / 2, midY, to.z};
    // The offsets and the extra time are drawn per product, so pictures collected by one tap
    // spread out instead of flying as one.
    const Engine::Vector3 end{to.x + Engine::Random::Range(-FlySpread, FlySpread),
                              to.y + Engine::Random::Range(-FlySpread, FlySpread), to.z};
    tip->FlyAlong(std::move(sprite), start, {start, mid, end}, FlyTime + Engine::Random::Range(0.f, FlyTimeSpread));
}

void GsCropCereal::OnTapMoveBegin() {
    Goods::OnTapMoveBegin();
    HoverArrowHide();
}

void GsCropCereal::OnMoveStart() {
    Goods::OnMoveStart();
    HoverArrowHide();
}

void GsCropCereal::OnMoveEnd() {
    Goods::OnMoveEnd();
    // Checked after the base call, so a product removed by then gets neither zoom nor arrow.
    if (IsRemoved()) return;
    AnimShowProductZoom();
    HoverArrowShow();
}

void GsCropCereal::OnAnimGenOver() {
    Goods::OnAnimGenOver();
    if (IsRemoved()) return;
    AnimShowProductZoom();
    HoverArrowShow();
}

} // namespace Tidewold
