#include "Scripts/Game/Map/GMapMap.h"

#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/SortingLayer.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"

#include <exception>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Tidewold {

void GMapMap::Awake() {
    if (!ClaimInstance()) return;
    SortLayerDefault = Engine::SortingLayer::NameToID("Default");
    SortLayerGoods = Engine::SortingLayer::NameToID("Goods");
    SortLayerHover = Engine::SortingLayer::NameToID("Hover");
    SortLayerTouch = Engine::SortingLayer::NameToID("Touch");
    SortLayerUI = Engine::SortingLayer::NameToID("UI");
    LayerMaskUI = Engine::Layers::NameToLayer("UI");
    LayerMaskTapMoject = Engine::Layers::NameToLayer("TapMoject");
}

bool GMapMap::DropGoneItems(const char* during) {
    std::vector<std::string> gone;
    for (const auto& entry : items)
        if (!entry.second) gone.push_back(entry.first);
    for (const std::string& key : gone) {
        Engine::Log::Error("GMapMap.{}: the item at {} is gone; its cell is free again", during, key);
        items.Erase(key);
    }
    return !gone.empty();
}

void GMapMap::AddFree(const DMapTile& tile) {
    // Tiles outside the grid were never built.
    if (!GMapGrid::GridIsInMap(tile.coord)) return;
    const std::string& key = GMapGrid::GetKey(tile.coord);
    if (key.empty() || items.Contains(key)) return;
    empties.Put(key, 0);
}

void GMapMap::EmptiesRefresh() {
    DropGoneItems("EmptiesRefresh");
    empties.Clear();
    // Locked and preview islands never give free cells, even where no item stands.
    for (const auto& entry : islands) {
        GMapIsland* island = entry.second.Get();
        if (!island) {
            Engine::Log::Error("GMapMap.EmptiesRefresh: the island {} is gone", entry.first);
            continue;
        }
        if (!island->IsUnlock()) continue;
        for (const DMapTile& tile : island->Data().tiles)
            AddFree(tile);
    }
    for (const auto& entry : islets) {
        GMapIslet* islet = entry.second.Get();
        if (!islet) {
            Engine::Log::Error("GMapMap.EmptiesRefresh: the islet {} is gone", entry.first);
            continue;
        }
        for (const DMapTile& tile : islet->Data().tiles)
            if (islet->IsTileUnlock(tile)) AddFree(tile);
    }
    EvIsland::Ins().OnTileEmptyChange.Raise();
}

void GMapMap::ItemsSave() {
    const bool dropped = DropGoneItems("ItemsSave");
    auto& saved = OwnMapMajor::Ins().Island.MapGoods;
    // An item whose save object cannot be made keeps the one it had: one broken item must not cost
    // the whole board its save.
    Engine::OrderedMap<std::string, Goods::Json> before = std::move(saved);
    saved.Clear();
    std::unordered_set<std::string> done;
    for (const auto& entry : items) {
        Goods* goods = entry.second.Get();
        if (!goods) continue;
        std::string key = goods->Coord();
        if (key.empty()) {
            Engine::Log::Error("GMapMap.ItemsSave: the item {} at {} has no cell of its own",
                               goods->Data().id, entry.first);
            key = entry.first;
        }
        // A four-cell item stands under four keys and is saved once, under its anchor.
        if (!done.insert(key).second) continue;
        try {
            saved.Put(key, goods->ToData());
            continue;
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapMap.ItemsSave: the item {} at {} could not be saved: {}",
                               goods->Data().id, key, e.what());
        } catch (...) {
            Engine::Log::Error("GMapMap.ItemsSave: the item {} at {} could not be saved", goods->Data().id,
                               key);
        }
        if (const Goods::Json* old = before.Find(key)) saved.Put(key, *old);
    }
    if (dropped) EmptiesRefresh();
}

} // namespace Tidewold
