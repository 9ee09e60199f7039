#include "Scripts/Moject/GsCropCereal.h"

#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Handler/GTapHandler.h"
#include "Scripts/Game/Map/GMapMap.h"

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
    for (const auto& product : list)
        if (product && !product->IsRemoved()) product->Award();
    s_List.clear();
}

void GsCropCereal::Award() {
    GWoldGameAR::MojTileRemove(this);
    HoverArrowHide();
    GTapHandler::OnTapClickAwardProduct(this);
    DeSpawn();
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
