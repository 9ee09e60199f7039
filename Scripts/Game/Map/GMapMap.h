#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace Engine {
class Transform;
}

namespace Tidewold {

struct DGoodsItem;
struct DMapTile;
class GMapIsland;
class GMapIslet;
class GMapTile;
class Goods;
class GsHomeCastle;

// The container of the board: which tile, island, islet, item and free cell sits under which cell
// key; builds the board from the design and the save, and writes the items into the save.
class GMapMap : public Kelvo::MonoSingleton<GMapMap> {
public:
    // Parents of the board's objects.
    Engine::Ref<Engine::Transform> TranGrid; // islands and the islet, and under them the tiles
    Engine::Ref<Engine::Transform> TranMoj;  // every board item
    Engine::Ref<Engine::Transform> TranFog;  // fog clouds
    Engine::Ref<Engine::Transform> TranLock; // lock panels
    Engine::Ref<Engine::Transform> TranVFx;  // merge effects

    Engine::OrderedMap<std::string, Engine::Ref<GMapIsland>> islands;
    Engine::OrderedMap<std::string, Engine::Ref<GMapIslet>> islets;
    Engine::OrderedMap<std::string, Engine::Ref<GMapTile>> grids;
    // A four-cell item stands under each of its four keys.
    Engine::OrderedMap<std::string, Engine::Ref<Goods>> items;
    // The free cells; only the keys matter.
    Engine::OrderedMap<std::string, int> empties;
    // The castle of each home grade on the board; its units look it up here.
    Engine::OrderedMap<std::string, Engine::Ref<GsHomeCastle>> castles;

    // Sorting layers and object layers, looked up by name when the map wakes.
    inline static int SortLayerDefault = 0; // tiles
    inline static int SortLayerGoods = 0;   // resting items
    inline static int SortLayerHover = 0;   // cells the tutorial highlights
    inline static int SortLayerTouch = 0;   // the dragged item
    inline static int SortLayerUI = 0;
    inline static int LayerMaskUI = 0;
    inline static int LayerMaskTapMoject = 0; // the layer of item tap colliders

    // Builds the whole board from the design and the save, once per load of the game scene: tiles,
    // islands and the islet with their states and fog, the saved items and airships, the free cells;
    // then saves the items before every save.
    //
    // A saved item goes on its cell only when every key it would stand under is a free tile; one that
    // clashes with an item already there waits for the free cells and goes to the free cell nearest
    // its own (a four-cell item to the nearest whole free block), and is saved there from then on.
    void Build();
    // The free cells again: the open land without an item. Ends by raising OnTileEmptyChange.
    void EmptiesRefresh();
    // The cell is a tile EmptiesRefresh counts free when no item stands there: on an unlocked island
    // or an open cell of the islet.
    bool IsOpenLand(const std::string& key) const;
    // Writes every item's save object into the save tree, just before each save.
    void ItemsSave();

protected:
    void Awake() override;

private:
    struct HeldBack {
        std::string key;
        const DGoodsItem* row;
        nlohmann::ordered_json data;
    };

    void BuildTiles(Engine::Transform* parent, const std::vector<DMapTile>& tiles, const char* ground);
    void RestoreIslands();
    void RestoreItems(std::vector<HeldBack>& held);
    void RestoreAirships();
    void PlaceHeldBack(const std::vector<HeldBack>& held);
    // The keys an item of the row would stand under at key: the cell, or the keyed cells of its block.
    std::vector<std::string> KeysAt(const std::string& key, const DGoodsItem& row) const;

    // Entries whose item is gone are a fault elsewhere: they go, with an error line. True when any went.
    bool DropGoneItems(const char* during);
    void AddFree(const DMapTile& tile);
};

} // namespace Tidewold
