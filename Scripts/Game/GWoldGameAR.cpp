/*
 * Builds items and keeps the board's two tables, items by cell key and free cells, in step with
 * where the items stand. A build makes the item, places it through MojTileChanged, which may pick
 * another cell or refuse, and then shows it on the cell it really got or throws it there.
 * MojTileChanged finishes its checks before it writes either table. Holds narrow what counts as
 * open: a lifted item goes through MojTileRemove first and HoldCells after, and its next placement
 * ends the hold.
 */
#include "Scripts/Game/GWoldGameAR.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Active/Lantern.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/GoodsKinds.h"
#include "Scripts/Moject/GsEPGnome.h"
#include "Scripts/Pools/MonoPool.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace Tidewold {

namespace {

GMapMap& Board() {
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) throw std::logic_error("GWoldGameAR: the scene has no board");
    return *map;
}

GMapTile& TileAt(GMapMap& map, const std::string& coord) {
    const Engine::Ref<GMapTile>* found = map.grids.Find(coord);
    GMapTile* tile = found ? found->Get() : nullptr;
    if (!tile)
        throw std::invalid_argument(fmt::format("GWoldGameAR: \"{}\" is not a tile of the board", coord));
    return *tile;
}

// The keys an item at the tile stands under: its cell, or the keyed cells of its 2x2 block (cells
// beyond the grid have none).
std::vector<std::string> KeysOf(Goods& item, GMapTile& tile) {
    if (!item.IsFour()) return {tile.GetObject()->Name()};
    std::vector<std::string> keys;
    for (Engine::Vector2Int cell : GMapGrid::GridFourGet(tile.Coord())) {
        // A block at the edge with two cells beyond the grid yields two keys, and the item then
        // occupies just those two.
        if (!GMapGrid::GridIsInMap(cell)) continue;
        const std::string& key = GMapGrid::GetKey(cell);
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

Goods* ItemAt(GMapMap& map, const std::string& key) {
    const Engine::Ref<Goods>* at = map.items.Find(key);
    return at ? at->Get() : nullptr;
}

// Takes the item off every key it still stands under at its current cell.
void TakeOff(GMapMap& map, Goods& item) {
    GMapTile* tile = item.Tile();
    if (!tile) return;
    for (const std::string& key : KeysOf(item, *tile)) {
        // Another item may have been written over this key already, as happens to items being
        // pushed aside. Erasing without the check would take that new item off the board.
        if (ItemAt(map, key) != &item) continue;
        map.items.Erase(key);
        if (map.IsOpenLand(key)) map.empties.Put(key, 0);
    }
}

// What the cells an item is about to take held, so that a placement that fails can be undone.
struct CellBefore {
    std::string key;
    Engine::Ref<Goods> item;
    bool free;
};

// The entries are copies, so they still tell the old state after the placement has overwritten the
// tables. They cover the cells asked for, not a cell the item is redirected to.
std::vector<CellBefore> CellsBefore(GMapMap& map, Goods& item, GMapTile& tile) {
    std::vector<CellBefore> before;
    for (const std::string& key : KeysOf(item, tile)) {
        const Engine::Ref<Goods>* at = map.items.Find(key);
        before.push_back({key, at ? *at : Engine::Ref<Goods>(), map.empties.Contains(key)});
    }
    return before;
}

void Undo(GMapMap& map, const std::vector<CellBefore>& before) {
    for (const CellBefore& b : before) {
        if (b.item)
            map.items.Put(b.key, b.item);
        else
            map.items.Erase(b.key);
        if (b.free)
            map.empties.Put(b.key, 0);
        else
            map.empties.Erase(b.key);
    }
}

Goods::Json ParseData(const DGoodsItem& d, const std::string& data) {
    // Parsing runs without exceptions: bad text gives a discarded value, which fails the object
    // test below just as a valid array or number does. Empty text counts as {} and logs nothing.
    Goods::Json o = Goods::Json::parse(data.empty() ? std::string("{}") : data, nullptr, false);
    if (o.is_object()) return o;
    Engine::Log::Error("GWoldGameAR {}: the start state \"{}\" is not a JSON object; an empty one is used",
                       d.id, data);
    return Goods::Json::object();
}

// A new item the board has no room for goes back; its builder then returns none.
Goods* Refused(Goods* item) {
    item->DeSpawn();
    return nullptr;
}

Engine::Vector3 WorldOf(Engine::Component* c) {
    return c->GetTransform()->Position();
}

// A new item initialised, placed on coord (or the cell it is sent to instead) and thrown there from
// `from` (none: it starts on its cell); with drawAbove it flies above everything, with trail the
// throw event gives it a trail. None, and the item back to its pool, when the board has no room;
// nothing of it stays when its initialisation fails.
Goods* ThrowNew(Goods* item, const Goods::Json& data, const std::string& coord, Engine::Component* from,
                bool drawAbove, bool trail) {
    if (!item) return nullptr;
    Engine::Ref<Goods> ref(item);
    try {
        item->OnInit(data);
        if (!GWoldGameAR::MojTileChanged(item, coord, false)) return Refused(item);
    } catch (...) {
        // The reference is tested first because the failing step may already have destroyed the
        // item. The cell is given up before the object is destroyed, or the tables would keep an
        // entry for an item that is gone.
        if (ref) {
            if (ref->Tile()) GWoldGameAR::MojTileRemove(ref.Get());
            Engine::Destroy(ref->GetObject());
        }
        throw;
    }
    // The tile is read from the item and not from coord, since a taken coord sends it to another
    // cell.
    item->SetPosition(from ? WorldOf(from) : item->Tile()->Position());
    if (drawAbove) GWoldGameSortOrder::OnThrowBegin(item);
    item->MoveToTargetThrow();
    if (trail) EvMoject::Ins().OnMojectThrow.Raise(item);
    return item;
}

} // namespace

// ---- the factory ----

Goods* GWoldGameAR::BuildMoject(Goods::GenBy genBy, const DGoodsItem& d) {
    GMapMap& map = Board();
    Engine::Transform* parent = map.TranMoj.Get();
    if (!parent) Engine::Log::Error("GWoldGameAR.BuildMoject {}: the map has no item parent", d.id);
    return GoodsKinds::Build(parent, d, genBy);
}

Goods* GWoldGameAR::BuildMojectStay(Goods::GenBy genBy, const DGoodsItem& d, const std::string& coord,
                                    const Goods::Json& data) {
    GMapMap& map = Board();
    GMapTile& tile = TileAt(map, coord);
    Goods* item = BuildMoject(genBy, d);
    Engine::Ref<Goods> ref(item);
    std::vector<CellBefore> before;
    try {
        // The snapshot must come before the placement. With it, a later failure in OnInit can put
        // back what the cells held.
        before = CellsBefore(map, *item, tile);
        if (!MojTileChanged(item, coord, false)) return Refused(item);
        // The cell it got, which is not coord when that was taken.
        item->SetPosition(*item->Tile());
        item->OnInit(data.is_null() ? Goods::Json::object() : data);
        item->AnimShowGenGen();
    } catch (...) {
        // Nothing of a half-built item stays: not its cells (the ones it was sent to, or the one it
        // went to instead), not its object.
        if (ref && ref->Tile() && ref->Coord() != coord) TakeOff(map, *ref);
        Undo(map, before);
        if (ref) Engine::Destroy(ref->GetObject());
        throw;
    }
    // Raised after the try block, so an exception from a listener does not tear down an item that
    // is already complete.
    EvMoject::Ins().OnBuild.Raise(item, genBy);
    return item;
}

Goods* GWoldGameAR::BuildMojectArc(Goods::GenBy genBy, const DGoodsItem& d, const std::string& coord,
                                   Engine::Component* center, const std::string& data) {
    // The result is not needed: the call throws on a bad coord before any item is made, so there
    // is none to clean up.
    TileAt(Board(), coord);
    // The state comes before the cell, unlike a placed item's.
    return ThrowNew(BuildMoject(genBy, d), ParseData(d, data), coord, center, true, true);
}

// ---- occupancy ----

bool GWoldGameAR::MojTileChanged(Goods* item, const std::string& coord, bool isCover) {
    // Checks first and writes last. A single item redirects to the nearest open cell when its
    // target is held, or taken without isCover; a block never redirects. It pushes single items
    // aside, and is refused by a held cell or another block.
    if (!item) throw std::invalid_argument("GWoldGameAR.MojTileChanged: no item");
    GMapMap& map = Board();
    GMapTile* tile = &TileAt(map, coord);
    const bool four = item->IsFour();
    // Placed again, a lifted item no longer holds the cells it came from.
    ReleaseHeld(item);

    std::string target = coord;
    std::vector<std::string> keys = KeysOf(*item, *tile);
    std::vector<Engine::Ref<Goods>> covered;
    if (four) {
        for (const std::string& key : keys) {
            Goods* other = ItemAt(map, key);
            if (other == item) continue;
            if (IsHeld(key) || (other && other->IsFour())) {
                Engine::Log::Error(
                    "GWoldGameAR.MojTileChanged {}: its block at {} overlaps {} at {}; it is not placed",
                    item->Data().id, coord, other ? other->Data().id : "a held cell",
                    other ? other->Coord() : key);
                return false;
            }
            if (!other) continue;
            // For a block, isCover decides just whether this is logged; the single item is pushed
            // aside either way.
            if (!isCover)
                Engine::Log::Error("GWoldGameAR.MojTileChanged {}: its block at {} takes {}, held by {} at {}; "
                                   "that item is pushed aside",
                                   item->Data().id, coord, key, other->Data().id, other->Coord());
            covered.push_back(other);
        }
    } else {
        Goods* other = ItemAt(map, coord);
        if (other == item) other = nullptr;
        // A held cell redirects the item even with isCover. The item standing there, if any, is
        // then left alone and not added to covered.
        if ((other && !isCover) || IsHeld(coord)) {
            const Engine::Vector2Int cell = GMapGrid::GridFindNearest(tile->Coord());
            const std::string& nearest = GMapGrid::GetKey(cell);
            // The search result is tested again, so an answer that is coord itself, or a cell that
            // is not open, counts as finding none.
            const bool found = nearest != coord && IsCellOpen(nearest);
            Engine::Log::Error("GWoldGameAR.MojTileChanged {}: {} is taken by {} at {}; {}", item->Data().id,
                               coord, other ? other->Data().id : "a dragged item",
                               other ? other->Coord() : coord,
                               found ? fmt::format("it goes to {}", nearest) : std::string("no cell is free"));
            if (!found) return false;
            target = nearest;
            tile = &TileAt(map, target);
            keys = {target};
        } else if (other) {
            if (other->IsFour()) {
                Engine::Log::Error(
                    "GWoldGameAR.MojTileChanged {}: {} under {} cannot be pushed off its block; it is not "
                    "placed",
                    item->Data().id, other->Data().id, coord);
                return false;
            }
            covered.push_back(other);
        }
    }
    if (!covered.empty()) {
        // Every pushed item needs a cell of its own besides the new ones.
        int open = OpenCellCount();
        // New cells that are open now are about to be used up. Example: a block over two items and
        // two open cells, with three open cells on the board, leaves 3 - 2 = 1 for two pushed
        // items, so it is refused.
        for (const std::string& key : keys)
            if (IsCellOpen(key)) --open;
        if (open < static_cast<int>(covered.size())) {
            Engine::Log::Error("GWoldGameAR.MojTileChanged {}: no free cell for the {} item(s) under {}; it "
                               "is not placed",
                               item->Data().id, covered.size(), target);
            return false;
        }
    }

    // TakeOff works from the item's current tile, so it has to run before Coord sets the new one.
    // The other way round, the old keys would stay listed.
    TakeOff(map, *item);
    item->Coord(target);
    for (const std::string& key : keys) {
        map.items.Put(key, item);
        map.empties.Erase(key);
    }
    for (const Engine::Ref<Goods>& ref : covered) {
        Goods* c = ref.Get();
        if (!c) continue;
        // The pushed item still has its old Coord, from which the search starts. Blocks were
        // refused above, so this is a single item, and without isCover it can push no other: the
        // nesting ends after one level.
        if (MojTileChanged(c, GMapGrid::GridBeCoveredGet(c->Coord()), false)) c->MoveToTargetLine();
    }
    EvIsland::Ins().OnTileEmptyChange.Raise();
    return true;
}

void GWoldGameAR::MojTileRemove(Goods* item) {
    if (!item) throw std::invalid_argument("GWoldGameAR.MojTileRemove: no item");
    GMapMap& map = Board();
    // Without a tile there are no keys to work out, so the tables stay as they are and no event is
    // raised.
    if (!item->Tile()) {
        Engine::Log::Error("GWoldGameAR.MojTileRemove {}: the item stands on no tile (\"{}\")",
                           item->Data().id, item->Coord());
        return;
    }
    TakeOff(map, *item);
    EvIsland::Ins().OnTileEmptyChange.Raise();
}

// ---- small moves ----

void GWoldGameAR::BuildItemByGnome(Goods* homeUnit, GsEPGnome* gnome) {
    if (!homeUnit || !gnome) throw std::invalid_argument("GWoldGameAR.BuildItemByGnome: no unit or no gnome");
    // Ended before the search, because free-cell searches pass held cells by; the cells the gnome
    // was lifted from can then be chosen too.
    ReleaseHeld(gnome);
    const std::string coord = GMapGrid::GridMakeGet(homeUnit->Coord());
    if (!MojTileChanged(gnome, coord, false)) {
        Engine::Log::Error("GWoldGameAR.BuildItemByGnome {}: no cell beside {} at {}", gnome->Data().id,
                           homeUnit->Data().id, homeUnit->Coord());
        return;
    }
    // The gnome is already booked on its new cell. Setting its position back to the unit makes the
    // throw start there.
    if (GMapTile* from = homeUnit->Tile())
        gnome->SetPosition(from->Position());
    else
        gnome->SetPosition(homeUnit->Position());
    gnome->MoveToTargetThrow();
}

Goods* GWoldGameAR::BuildItemByAirship(Airship* airship, const std::string& coord, const DGoodsItem& d) {
    GMapMap& map = Board();
    TileAt(map, coord);
    Goods* item = MonoPool::SpawnMapTileItem(map.TranMoj.Get(), d.id, Goods::GenBy::Box);
    // The start state of the row built, which an NPC conversion may have changed.
    return item ? ThrowNew(item, BuildItemByBoxGAData(item->Data()), coord, airship, false, true) : nullptr;
}

Goods* GWoldGameAR::BuildItemByLantern(Lantern* lantern, const std::string& itemId, const std::string& coord) {
    GMapMap& map = Board();
    TileAt(map, coord);
    Goods* item = MonoPool::SpawnMapTileItem(map.TranMoj.Get(), itemId, Goods::GenBy::Box);
    return ThrowNew(item, Goods::Json::object(), coord, lantern, false, false);
}

void GWoldGameAR::ItemInMapChangeByTapHang(Goods* item, const std::string& coord) {
    if (!item) throw std::invalid_argument("GWoldGameAR.ItemInMapChangeByTapHang: no item");
    // Copied before the move, as a way back. A taken coord is no failure here: the item lands on
    // the nearest open cell and the call returns true.
    const std::string from = item->Coord();
    MojTileRemove(item);
    if (!MojTileChanged(item, coord, false)) {
        // Its own cells were freed just now, so it can always stand there again.
        Engine::Log::Error("GWoldGameAR.ItemInMapChangeByTapHang {}: not moved to {}; it stays at {}",
                           item->Data().id, coord, from);
        MojTileChanged(item, from, false);
    }
    item->MoveToTargetThrow();
}

// ---- start states ----

Goods::Json GWoldGameAR::BuildItemByMapData(const DGoodsItem& d, const DMapTile& tile) {
    Goods::Json o = BuildItemByBoxGAData(d);
    // A gather of 5 on the tile starts the item with a total of 5; with 0 the key is left out.
    if ((d.type == DGoodsType::GA || d.type == DGoodsType::FIXGA) && tile.gather > 0)
        o[Goods::KeyDataTotal] = tile.gather;
    return o;
}

Goods::Json GWoldGameAR::BuildItemByBoxGAData(const DGoodsItem& d) {
    Goods::Json o = Goods::Json::object();
    // A home unit the design places or the airship brings stands finished.
    if (d.type == DGoodsType::HOME && d.HasNext()) o[Goods::KeyDataStatus] = 2;
    return o;
}

// ---- cells held for a dragged item ----

void GWoldGameAR::PruneHolds() {
    // The empty reference is tested first, so IsRemoved is not called on a destroyed item.
    std::erase_if(s_Holds, [](const Hold& h) { return !h.item || h.item->IsRemoved(); });
}

bool GWoldGameAR::IsHeld(const std::string& key) {
    if (s_Holds.empty()) return false;
    PruneHolds();
    for (const Hold& h : s_Holds)
        if (std::find(h.keys.begin(), h.keys.end(), key) != h.keys.end()) return true;
    return false;
}

int GWoldGameAR::OpenCellCount() {
    GMapMap& map = Board();
    int open = static_cast<int>(map.empties.Size());
    PruneHolds();
    // Held cells normally remain in empties, so they are subtracted; a key no longer there was not
    // counted. Ten free cells with a block holding four of them leave six.
    for (const Hold& h : s_Holds)
        for (const std::string& key : h.keys)
            if (map.empties.Contains(key)) --open;
    return open;
}

bool GWoldGameAR::IsCellOpen(const std::string& key) {
    // Asks for the map directly and not through Board, so without a board the answer is false and
    // not an exception.
    GMapMap* map = GMapMap::Ins.Get();
    return map && map->empties.Contains(key) && !IsHeld(key);
}

void GWoldGameAR::HoldCells(Goods* item) {
    if (!item || item->IsRemoved()) return;
    // Dropping an earlier hold first keeps it to one hold per item.
    ReleaseHeld(item);
    GMapMap& map = Board();
    GMapTile* tile = item->Tile();
    if (!tile) {
        Engine::Log::Error("GWoldGameAR.HoldCells {}: the item has no cell to hold", item->Data().id);
        return;
    }
    Hold hold{item, {}};
    // The item must be off the tables by now, since keys still listing it are skipped. Its cells
    // can still be found because MojTileRemove leaves its Coord.
    for (const std::string& key : KeysOf(*item, *tile))
        if (map.empties.Contains(key) && !ItemAt(map, key)) hold.keys.push_back(key);
    if (!hold.keys.empty()) s_Holds.push_back(std::move(hold));
}

void GWoldGameAR::ReleaseHeld(Goods* item) {
    // Clears dead holds on the way, so a null item is accepted and removes just those.
    std::erase_if(s_Holds, [item](const Hold& h) { return !h.item || h.item.Get() == item || h.item->IsRemoved(); });
}

std::vector<std::string> GWoldGameAR::HeldCells(const Goods* item) {
    PruneHolds();
    for (const Hold& h : s_Holds)
        if (h.item.Get() == item) return h.keys;
    return {};
}

std::vector<Goods*> GWoldGameAR::HeldItems() {
    // Pruning first means the plain pointers returned are of items that exist at this moment; they
    // do not keep them alive.
    PruneHolds();
    std::vector<Goods*> held;
    for (const Hold& h : s_Holds)
        held.push_back(h.item.Get());
    return held;
}

} // namespace Tidewold
