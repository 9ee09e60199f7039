/*
 * Checks that a map's tables of items, free cells and tiles agree with each other and with the
 * objects standing on the board. OccupancyFaults goes from listed keys to items and back, then
 * over the free keys, and last over the children of TranMoj to find items missing from the list.
 * It changes nothing and returns one line of text per fault, so an empty result means that none
 * was found.
 */
#include "Support/Occupancy.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"

#include <fmt/format.h>

#include <algorithm>

namespace TestSupport {

namespace {

using Tidewold::GMapGrid;
using Tidewold::Goods;

std::string Name(const Goods& g) {
    return fmt::format("{} at {}", g.Data().id, g.Coord());
}

// The keys the item should stand under at its own cell.
std::vector<std::string> OwnKeys(Goods& g) {
    Tidewold::GMapTile* tile = g.Tile();
    // With no tile there are no own cells, so every key such an item is listed under is reported.
    if (!tile) return {};
    if (!g.IsFour()) return {g.Coord()};
    std::vector<std::string> keys;
    for (Engine::Vector2Int cell : GMapGrid::GridFourGet(tile->Coord())) {
        // Cells beyond the map's edge are not expected in the list.
        if (!GMapGrid::GridIsInMap(cell)) continue;
        const std::string& key = GMapGrid::GetKey(cell);
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

// Compares pointers over the whole table, because items is keyed by cell and the item's own cell
// may be wrong.
bool Listed(const Tidewold::GMapMap& map, Goods* g) {
    for (const auto& entry : map.items)
        if (entry.second.Get() == g) return true;
    return false;
}

} // namespace

std::vector<std::string> OccupancyFaults(const Tidewold::GMapMap& map) {
    std::vector<std::string> faults;
    // A four-cell item comes up once per key, so one missing cell can be reported several times.
    for (const auto& [key, ref] : map.items) {
        Goods* g = ref.Get();
        if (!map.grids.Contains(key)) faults.push_back(fmt::format("item key {} is no tile", key));
        if (!g) {
            faults.push_back(fmt::format("the item under {} is gone", key));
            continue;
        }
        if (map.empties.Contains(key)) faults.push_back(fmt::format("{} is both taken ({}) and free", key, Name(*g)));
        const std::vector<std::string> own = OwnKeys(*g);
        if (std::find(own.begin(), own.end(), key) == own.end())
            faults.push_back(fmt::format("{} is listed under {}, not one of its cells", Name(*g), key));
        // The reverse check: each own cell must lead back to this same item.
        for (const std::string& k : own) {
            const Engine::Ref<Goods>* at = map.items.Find(k);
            if (!at || at->Get() != g) faults.push_back(fmt::format("{} is not listed under its cell {}", Name(*g), k));
        }
    }
    for (const auto& entry : map.empties) {
        if (!map.grids.Contains(entry.first)) faults.push_back(fmt::format("free key {} is no tile", entry.first));
        else if (!map.IsOpenLand(entry.first))
            faults.push_back(fmt::format("free key {} is not open land", entry.first));
    }
    Engine::Transform* parent = map.TranMoj.Get();
    // Without a parent there are no objects to walk, so the table faults found so far are the
    // result.
    if (!parent) return faults;
    for (Engine::SceneObject* child : parent->GetObject()->Children()) {
        if (!child->ActiveInHierarchy()) continue;
        Goods* g = child->GetComponent<Goods>();
        // Removed or disabled items no longer count as standing on the board.
        if (!g || g->IsRemoved() || !g->IsEnabled()) continue;
        // An item may hold cells without being listed. Those cells must stay in the free table yet
        // be closed to new items, so both conditions are checked.
        const std::vector<std::string> held = Tidewold::GWoldGameAR::HeldCells(g);
        for (const std::string& k : held) {
            if (!map.empties.Contains(k)) faults.push_back(fmt::format("{} holds {}, which is not free", Name(*g), k));
            if (Tidewold::GWoldGameAR::IsCellOpen(k))
                faults.push_back(fmt::format("{} holds {}, which is open to new items", Name(*g), k));
        }
        // Holding no cell, an active item has to be listed under some key.
        if (held.empty() && !Listed(map, g)) faults.push_back(fmt::format("{} stands on the board unlisted", Name(*g)));
    }
    return faults;
}

} // namespace TestSupport
