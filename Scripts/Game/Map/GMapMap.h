#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <string>

namespace Engine {
class Transform;
}

namespace Tidewold {

struct DMapTile;
class GMapIsland;
class GMapIslet;
class GMapTile;
class Goods;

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

    // Sorting layers and object layers, looked up by name when the map wakes.
    inline static int SortLayerDefault = 0; // tiles
    inline static int SortLayerGoods = 0;   // resting items
    inline static int SortLayerHover = 0;   // cells the tutorial highlights
    inline static int SortLayerTouch = 0;   // the dragged item
    inline static int SortLayerUI = 0;
    inline static int LayerMaskUI = 0;
    inline static int LayerMaskTapMoject = 0; // the layer of item tap colliders

    // Builds the whole board from the design and the save; comes with the board build.
    void Build();
    // The free cells again: the open land without an item. Ends by raising OnTileEmptyChange.
    void EmptiesRefresh();
    // Writes every item's save object into the save tree, just before each save.
    void ItemsSave();

protected:
    void Awake() override;

private:
    // Entries whose item is gone are a fault elsewhere: they go, with an error line. True when any went.
    bool DropGoneItems(const char* during);
    void AddFree(const DMapTile& tile);
};

} // namespace Tidewold
