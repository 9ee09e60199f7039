/*
 * Builds the board from the design and the save, tracks which cells are free, and writes the board
 * back before a save. Build lays the tiles first, then restores the island states, then the items,
 * since an item needs its tile and a free cell needs open land. The parts share cell keys: grids
 * maps a key to its tile, items to what stands there, and empties holds the keys of open cells
 * without an item. EmptiesRefresh derives empties from the other maps, and ItemsSave turns items
 * into the save's MapGoods.
 */
#include "Scripts/Game/Map/GMapMap.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Layers.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Data/Extend/ExtVector.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvData.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Interact/InteractMgr.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoPool.h"

#include <exception>
#include <limits>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Tidewold {

void GMapMap::Awake() {
    // Only the object that claims the instance looks up the layer ids; another one returns with
    // its fields untouched.
    if (!ClaimInstance()) return;
    SortLayerDefault = Engine::SortingLayer::NameToID("Default");
    SortLayerGoods = Engine::SortingLayer::NameToID("Goods");
    SortLayerHover = Engine::SortingLayer::NameToID("Hover");
    SortLayerTouch = Engine::SortingLayer::NameToID("Touch");
    SortLayerUI = Engine::SortingLayer::NameToID("UI");
    LayerMaskUI = Engine::Layers::NameToLayer("UI");
    LayerMaskTapMoject = Engine::Layers::NameToLayer("TapMoject");
}

namespace {

// The islet's cells are sand; the template's ground is grass.
constexpr const char* kIsletGround = "tile_sand";
constexpr float kAirshipScale = 0.5f;

// An unset reference gives null instead of being dereferenced.
Engine::SceneObject* ObjectOf(const Engine::Ref<Engine::Transform>& t) {
    return t ? t->GetObject() : nullptr;
}

// The tile's ground picture: its renderer that is not the hint.
void SetGround(GMapTile& tile, const char* sprite) {
    for (auto* r : tile.GetObject()->GetComponents<Engine::SpriteRenderer>())
        if (r != tile.Icon()) r->SetSpriteName(sprite);
}

} // namespace

void GMapMap::Build() {
    GMapGrid::InitGrid();
    // After InitGrid: it gives the design tiles their grid cells.
    const XlsMap& xls = ResDesign::Design().XlsMap;

    for (const DMapIsland& d : xls.Islands) {
        if (islands.Contains(d.id)) {
            Engine::Log::Error("GMapMap.Build: the island {} is in the design twice; the second is left out",
                               d.id);
            continue;
        }
        auto* obj = Engine::SceneObject::Create(d.id, ObjectOf(TranGrid));
        auto* island = obj->AddComponent<GMapIsland>();
        // The tiles are made before OnBuild, which counts on them being there, and the island
        // enters the map only once it is set up.
        BuildTiles(obj->GetTransform(), d.tiles, nullptr);
        island->OnBuild(d);
        islands.Put(d.id, island);
    }
    {
        // The islet goes into its own map because its land opens cell by cell. Both maps are keyed
        // by the design id that a tile's island field carries, which is how IsOpenLand finds the
        // owner of a tile.
        const DMapIslet& d = xls.Islet;
        auto* obj = Engine::SceneObject::Create(d.id, ObjectOf(TranGrid));
        auto* islet = obj->AddComponent<GMapIslet>();
        BuildTiles(obj->GetTransform(), d.tiles, kIsletGround);
        islet->OnBuild(d);
        islets.Put(d.id, islet);
    }

    RestoreIslands();

    // Free cells first, so that a placement that finds its cell taken can go to the nearest free one.
    EmptiesRefresh();
    // Items that overlap another are only collected here. Moving one at once could take a cell
    // that a later saved item still has a claim to.
    std::vector<HeldBack> held;
    RestoreItems(held);
    RestoreAirships();
    // The restored items now occupy cells, so the free cells are worked out again before the held
    // back items choose among them.
    EmptiesRefresh();
    PlaceHeldBack(held);

    // First: it rewrites the board's part of the save, which what else goes there (a gnome away) adds to.
    EvData::Ins().SaveBefore.AddFirst(this, &GMapMap::ItemsSave);
}

// Makes the views of one island's tiles and registers each in grids and in KeysMap. The range
// check comes first because KeysMap is indexed by the coordinate. As grids is shared by all
// islands, a cell claimed by two of them keeps the tile that was built first.
void GMapMap::BuildTiles(Engine::Transform* parent, const std::vector<DMapTile>& tiles, const char* ground) {
    for (const DMapTile& tile : tiles) {
        const std::string key = GMapGrid::KeyOf(tile.coord);
        if (!GMapGrid::GridIsInMap(tile.coord)) {
            Engine::Log::Error(
                "GMapMap.Build: the tile {} of {} lies outside the {} x {} grid; it is left out", key,
                tile.island, GMapGrid::GridW, GMapGrid::GridH);
            continue;
        }
        if (grids.Contains(key)) {
            Engine::Log::Error("GMapMap.Build: a second tile at {} ({}); it is left out", key, tile.island);
            continue;
        }
        GMapTile* view = MonoPool::SpawnMapTileGrid(nullptr, parent, tile);
        if (ground) SetGround(*view, ground);
        // The object's name is the key in both places, so a lookup by cell and one by key meet at
        // the same tile. The duplicate test above uses KeyOf, so the pool has to name the object
        // by that same key.
        const std::string& name = view->GetObject()->Name();
        grids.Put(name, view);
        GMapGrid::KeysMap(tile.coord) = name;
    }
}

// Settles the states in the save first and only then lets the islands read them through OnRestore,
// so a purchase island marked here already restores as a preview. A missing entry for the first
// design island stands for a new save; a missing entry for the last one leads to the check for
// purchase islands added later.
void GMapMap::RestoreIslands() {
    MMIsland& saved = OwnMapMajor::Ins().Island;
    const std::vector<DMapIsland>& design = ResDesign::Design().Islands();
    // With onlyWithoutState an island that has any entry is left alone. Without it only those that
    // MapFogIsUnlock reports as open are spared, so that marking never takes an open island back
    // to a preview.
    auto markPurchaseIslands = [&](bool onlyWithoutState) {
        for (const auto& entry : islands) {
            GMapIsland* island = entry.second.Get();
            if (!island || !island->IsEP()) continue;
            if (saved.MapFogs.Contains(entry.first) &&
                (onlyWithoutState || saved.MapFogIsUnlock(entry.first)))
                continue;
            saved.MapFogsPreview(entry.first);
        }
    };
    if (!design.empty()) {
        // A new save: the first island opens silently with its design items, the purchase islands
        // show as previews from the start.
        if (!saved.MapFogs.Contains(design.front().id)) {
            if (const Engine::Ref<GMapIsland>* first = islands.Find(design.front().id); first && *first)
                (*first)->FogUnlock(true);
            markPurchaseIslands(false);
        }
        // Purchase islands added to the design after the save was made.
        if (!saved.MapFogs.Contains(design.back().id)) markPurchaseIslands(true);
    }
    for (const auto& entry : islands)
        if (GMapIsland* island = entry.second.Get()) island->OnRestore(saved.MapFogs);
    for (const auto& entry : islets)
        if (GMapIslet* islet = entry.second.Get()) islet->OnRestore(saved.MapFogs);
    // With every state known, the fog edges; the islet's after the islands'.
    for (const auto& entry : islands)
        if (GMapIsland* island = entry.second.Get()) island->FogReBuild(false);
    for (const auto& entry : islets)
        if (GMapIslet* islet = entry.second.Get()) islet->FogReBuild(false);
}

// The keys of the cells an item covers when anchored at key: the key itself, unchecked, for a
// one-cell item, or the cells of its block for a four-cell item. Cells off the grid or without a
// key are left out, so a block at the edge gives fewer than four; a caller that needs the whole
// block must test for that itself.
std::vector<std::string> GMapMap::KeysAt(const std::string& key, const DGoodsItem& row) const {
    if (!ResFunc::Ins().GoodsIsFour(row)) return {key};
    std::vector<std::string> keys;
    for (Engine::Vector2Int cell : GMapGrid::GridFourGet(GMapGrid::CoordOfKey(key))) {
        if (!GMapGrid::GridIsInMap(cell)) continue;
        const std::string& k = GMapGrid::GetKey(cell);
        if (!k.empty()) keys.push_back(k);
    }
    return keys;
}

void GMapMap::RestoreItems(std::vector<HeldBack>& held) {
    // A copy: the entries stay as saved until the next save writes the board again.
    const auto saved = OwnMapMajor::Ins().Island.MapGoods;
    for (const auto& [key, data] : saved) {
        // Each entry has its own try block, so a broken one costs only itself and the rest of the
        // board is still restored.
        try {
            if (!data.is_object()) {
                Engine::Log::Error("GMapMap.Build: the saved item at {} is not an object; it is dropped",
                                   key);
                continue;
            }
            // This asks only whether a tile was built at the key, not whether its land is open.
            if (!grids.Contains(key)) {
                Engine::Log::Error("GMapMap.Build: the saved item at {} is on no tile; it is dropped", key);
                continue;
            }
            const auto id = data.find(Goods::KeyDataId);
            const std::string goodsId = id != data.end() && id->is_string() ? id->get<std::string>() : "";
            const DGoodsItem* row = ResFunc::Ins().GoodsById(goodsId);
            if (!row) {
                Engine::Log::Error(
                    "GMapMap.Build: the saved item at {} has no goods row \"{}\"; it is dropped", key,
                    goodsId);
                continue;
            }
            // All covered cells are tested, not just the anchor. If a four-cell item already
            // stands on A, B, C and D, a saved one-cell item at C counts as overlapping, and so
            // does a second block that shares only D.
            bool taken = false;
            for (const std::string& k : KeysAt(key, *row))
                taken = taken || items.Contains(k);
            if (taken) {
                Engine::Log::Error(
                    "GMapMap.Build: the saved item {} at {} overlaps another item; it moves to a free cell",
                    goodsId, key);
                held.push_back({key, row, data});
                continue;
            }
            if (!GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, *row, key, data))
                Engine::Log::Error("GMapMap.Build: the saved item {} at {} found no cell; it is dropped",
                                   goodsId, key);
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapMap.Build: the saved item at {} is dropped: {}", key, e.what());
        }
    }
}

// Gives each held back item the nearest place where it fits whole. It relies on the refresh that
// Build makes just before, since empties decides what is free.
void GMapMap::PlaceHeldBack(const std::vector<HeldBack>& held) {
    for (const HeldBack& h : held) {
        try {
            const bool four = ResFunc::Ins().GoodsIsFour(*h.row);
            std::string target;
            // The cells come nearest first, so the first one that fits is taken; the largest int
            // as range lets the search reach the whole board.
            for (Engine::Vector2Int cell :
                 GMapGrid::GridFindNearest(GMapGrid::CoordOfKey(h.key), std::numeric_limits<int>::max())) {
                // Needed because KeysAt leaves out cells off the grid: a block hanging over the
                // edge could otherwise pass the test below on its remaining cells alone.
                if (four && !GMapGrid::GridIsValid(cell, true)) continue;
                const std::string& key = GMapGrid::GetKey(cell);
                bool free = true;
                // Every covered cell must be in empties. A cell without a tile has an empty key,
                // which AddFree never enters, so a one-cell item cannot land there.
                for (const std::string& k : KeysAt(key, *h.row))
                    free = free && empties.Contains(k);
                if (free) {
                    target = key;
                    break;
                }
            }
            if (target.empty()) {
                Engine::Log::Error("GMapMap.Build: no free cell for the saved item {} from {}; it is dropped",
                                   h.row->id, h.key);
                continue;
            }
            if (!GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, *h.row, target, h.data))
                Engine::Log::Error("GMapMap.Build: the saved item {} from {} found no cell; it is dropped",
                                   h.row->id, h.key);
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapMap.Build: the saved item {} from {} is dropped: {}", h.row->id, h.key,
                               e.what());
        }
    }
}

void GMapMap::RestoreAirships() {
    auto& ships = OwnMapMajor::Ins().Island.Airships;
    GWoldTran* tran = GWoldTran::Ins.Get();
    Engine::SceneObject* canvas = tran ? tran->TipCanvasWorld.Get() : nullptr;
    for (size_t i = 0; i < ships.size(); ++i) {
        // A ship that fails is logged and the next one is still tried; the saved list is not
        // changed here.
        try {
            Airship* ship = MonoPool::SpawnAirship();
            if (canvas)
                ship->GetObject()->SetParent(canvas, true);
            else
                Engine::Log::Error("GMapMap.Build: no world tip canvas for the airships");
            // Set after the parenting, so the scale holds relative to the canvas whatever
            // SetParent did to it.
            ship->GetTransform()->SetLocalScale({kAirshipScale, kAirshipScale, kAirshipScale});
            ship->Restore(ships[i]);
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapMap.Build: the airship {} is not restored: {}", i, e.what());
        }
    }
}

// Removes entries whose item object no longer exists. The keys are collected first because erasing
// from items while looping over it would upset the iteration. The result tells the caller that
// empties no longer matches items.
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
    // An empty key means no tile was built on the cell. Whether the land is open is for the caller
    // to settle; this only rules out cells that are missing or occupied.
    if (key.empty() || items.Contains(key)) return;
    empties.Put(key, 0);
}

// Finds the tile's owner by its island id and asks it: an island is open as a whole, the islet
// cell by cell. An unknown key, a destroyed tile or an unknown owner gives false. Items play no
// part, so an occupied cell of an open island is still open land.
bool GMapMap::IsOpenLand(const std::string& key) const {
    const Engine::Ref<GMapTile>* found = grids.Find(key);
    const GMapTile* tile = found ? found->Get() : nullptr;
    if (!tile) return false;
    const DMapTile& d = tile->Data;
    if (const Engine::Ref<GMapIsland>* island = islands.Find(d.island))
        return *island && (*island)->IsUnlock();
    if (const Engine::Ref<GMapIslet>* islet = islets.Find(d.island)) return *islet && (*islet)->IsTileUnlock(d);
    return false;
}

void GMapMap::EmptiesRefresh() {
    // Comes first because AddFree takes any key in items as occupied, so a vanished item would go
    // on blocking its cell. The result is not needed, as empties is rebuilt anyway.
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
    // Raised only after both loops, so listeners find the complete set of free cells.
    EvIsland::Ins().OnTileEmptyChange.Raise();
}

void GMapMap::ItemsSave() {
    // Without a camera the position saved earlier stays as it is.
    if (GWoldCamera* rig = GWoldCamera::Ins.Get(); rig && rig->Camera()) {
        const Engine::Vector3 p = rig->Camera()->GetTransform()->Position();
        OwnMapMajor::Ins().Island.Camera = ExtVector::SaveN3({p.x, p.y});
    }
    const bool dropped = DropGoneItems("ItemsSave");
    auto& saved = OwnMapMajor::Ins().Island.MapGoods;
    // An item whose save object cannot be made keeps the one it had: one broken item must not cost
    // the whole board its save.
    Engine::OrderedMap<std::string, Goods::Json> before = std::move(saved);
    // A map that was moved from may be left in any valid state, so it is emptied explicitly before
    // it is filled again.
    saved.Clear();
    std::unordered_set<std::string> done;
    for (const auto& entry : items) {
        Goods* goods = entry.second.Get();
        if (!goods) continue;
        // The item's own anchor is preferred to the map key, since for a four-cell item the loop
        // may meet another of its cells first.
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
        // Reached only when saving failed. An item that had no entry under this key before has
        // nothing to fall back on and is left out.
        if (const Goods::Json* old = before.Find(key)) saved.Put(key, *old);
    }
    // An item lifted for a drag is off the board but not lost: it is saved where it came from.
    for (Goods* goods : GWoldGameAR::HeldItems()) {
        const std::string& key = goods->Coord();
        // A key already in done belongs to an item on the board, which keeps its entry; the
        // dragged item does not overwrite it.
        if (key.empty() || !done.insert(key).second) continue;
        try {
            saved.Put(key, goods->ToData());
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapMap.ItemsSave: the dragged item {} from {} could not be saved: {}",
                               goods->Data().id, key, e.what());
            if (const Goods::Json* old = before.Find(key)) saved.Put(key, *old);
        }
    }
    // Put off until MapGoods is filled again, because the refresh raises an event and its
    // listeners should not meet a half-written board.
    if (dropped) EmptiesRefresh();
    // The queue's pending names go with the board; a scene without the queue keeps the saved ones.
    if (InteractMgr* queue = InteractMgr::Ins.Get()) queue->ToData();
}

} // namespace Tidewold
