#include "Scripts/Game/GWoldGameAR.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/GoodsKinds.h"

#include <fmt/format.h>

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

// The keys an item at coord stands under: its cell, or the keyed cells of its 2x2 block.
std::vector<std::string> KeysOf(Goods& item, GMapTile& tile) {
    if (!item.IsFour()) return {tile.GetObject()->Name()};
    std::vector<std::string> keys;
    for (Engine::Vector2Int cell : GMapGrid::GridFourGet(tile.Coord())) {
        if (!GMapGrid::GridIsInMap(cell)) continue;
        const std::string& key = GMapGrid::GetKey(cell);
        if (!key.empty()) keys.push_back(key);
    }
    return keys;
}

// What the cells an item is about to take held, so that a placement that fails can be undone.
struct CellBefore {
    std::string key;
    Engine::Ref<Goods> item;
    bool free;
};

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

} // namespace

Goods* GWoldGameAR::BuildMoject(Goods::GenBy genBy, const DGoodsItem& d) {
    GMapMap& map = Board();
    Engine::Transform* parent = map.TranMoj.Get();
    if (!parent) Engine::Log::Error("GWoldGameAR.BuildMoject {}: the map has no item parent", d.id);
    // The conversion of NPC fragments comes with the converter.
    Engine::SceneObject* obj = Engine::Instantiate(d.Template, parent ? parent->GetObject() : nullptr);
    if (!obj)
        throw std::runtime_error(
            fmt::format("GWoldGameAR.BuildMoject {}: no template \"{}\"", d.id, d.Template));
    Goods* goods = GoodsKinds::AddKind(obj, d);
    goods->OnBuild(d, genBy);
    return goods;
}

Goods* GWoldGameAR::BuildMojectStay(Goods::GenBy genBy, const DGoodsItem& d, const std::string& coord,
                                    const Goods::Json& data) {
    GMapMap& map = Board();
    GMapTile& tile = TileAt(map, coord);
    Goods* item = BuildMoject(genBy, d);
    Engine::Ref<Goods> ref(item);
    std::vector<CellBefore> before;
    try {
        before = CellsBefore(map, *item, tile);
        MojTileChanged(item, coord, false);
        item->SetPosition(tile);
        item->OnInit(data.is_null() ? Goods::Json::object() : data);
        item->AnimShowGenGen();
    } catch (...) {
        // Nothing of a half-built item stays: not its cells, not its object.
        Undo(map, before);
        if (ref) Engine::Destroy(ref->GetObject());
        throw;
    }
    EvMoject::Ins().OnBuild.Raise(item, genBy);
    return item;
}

void GWoldGameAR::MojTileChanged(Goods* item, const std::string& coord, bool isCover) {
    (void)isCover;
    if (!item) throw std::invalid_argument("GWoldGameAR.MojTileChanged: no item");
    GMapMap& map = Board();
    GMapTile& tile = TileAt(map, coord);
    item->Coord(coord);
    for (const std::string& key : KeysOf(*item, tile)) {
        map.items.Put(key, item);
        map.empties.Erase(key);
    }
    EvIsland::Ins().OnTileEmptyChange.Raise();
}

void GWoldGameAR::MojTileRemove(Goods* item) {
    if (!item) throw std::invalid_argument("GWoldGameAR.MojTileRemove: no item");
    GMapMap& map = Board();
    GMapTile* tile = item->Tile();
    if (!tile) {
        Engine::Log::Error("GWoldGameAR.MojTileRemove {}: the item stands on no tile (\"{}\")",
                           item->Data().id, item->Coord());
        return;
    }
    for (const std::string& key : KeysOf(*item, *tile)) {
        // A key another item stands under stays that item's.
        const Engine::Ref<Goods>* at = map.items.Find(key);
        if (at && at->Get() && at->Get() != item) continue;
        map.items.Erase(key);
        map.empties.Put(key, 0);
    }
    EvIsland::Ins().OnTileEmptyChange.Raise();
}

Goods::Json GWoldGameAR::BuildItemByMapData(const DGoodsItem& d, const DMapTile& tile) {
    Goods::Json o = Goods::Json::object();
    // A home unit the design places stands finished.
    if (d.type == DGoodsType::HOME && d.HasNext()) o[Goods::KeyDataStatus] = 2;
    if ((d.type == DGoodsType::GA || d.type == DGoodsType::FIXGA) && tile.gather > 0)
        o[Goods::KeyDataTotal] = tile.gather;
    return o;
}

} // namespace Tidewold
