#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Moject/Goods.h"

#include <string>
#include <vector>

namespace Engine {
class Component;
}

namespace Tidewold {

class Airship;
class GsEPGnome;
class Lantern;

// The item factory and the board's occupancy: every item on the board is made here, and every change
// of the cell an item stands on goes through MojTileChanged and MojTileRemove, which alone (with
// GMapMap::EmptiesRefresh) write GMapMap::items and GMapMap::empties.
//
// A placement never replaces another item: a single item sent onto a taken (or held) cell goes to the
// nearest open cell instead, with an error line; a placement with no open cell left is refused and a
// new item goes back to its pool, so the builders and deliveries then return none.
//
// Errors are exceptions: a row whose template cannot be made, a cell that is not a tile of the board,
// a scene without a board.
class GWoldGameAR {
public:
    // A new item of the row's kind under GMapMap::TranMoj, not yet on any cell.
    static Goods* BuildMoject(Goods::GenBy genBy, const DGoodsItem& d);
    // A new item standing on coord, initialised from data (null: an empty object), appearing by its
    // origin. The cell must be a tile of the board; nothing is left behind when the build fails.
    // None when the board has no room for it.
    static Goods* BuildMojectStay(Goods::GenBy genBy, const DGoodsItem& d, const std::string& coord,
                                  const Goods::Json& data = Goods::Json());
    // A new item initialised from the JSON text data, given coord and thrown there from center (an
    // item: its position; else the component's world position), drawn above everything while it
    // flies. None when the board has no room for it.
    static Goods* BuildMojectArc(Goods::GenBy genBy, const DGoodsItem& d, const std::string& coord,
                                 Engine::Component* center, const std::string& data);

    // Puts the item on coord (a four-cell item on every keyed cell of its block). An item still
    // listed under other keys is taken off them first. With isCover, items under the new cells are
    // pushed to the free cell nearest their own and slide there. False when the placement is refused
    // (nothing changed then).
    static bool MojTileChanged(Goods* item, const std::string& coord, bool isCover);
    // Takes the item off its cell(s): a key leaves items only where the item stands under it, and
    // becomes free only on open land. The item keeps its Coord.
    static void MojTileRemove(Goods* item);

    // A gnome with build time left goes back from the unit or castle it was dropped on to a free cell
    // beside it.
    static void BuildItemByGnome(Goods* homeUnit, GsEPGnome* gnome);
    // Items unloaded from the airship (with a trail) and dropped by a lantern (without); none when
    // the row cannot be built or the board has no room.
    static Goods* BuildItemByAirship(Airship* airship, const std::string& coord, const DGoodsItem& d);
    static Goods* BuildItemByLantern(Lantern* lantern, const std::string& itemId, const std::string& coord);
    // An item on the board thrown to another cell (the hold gesture).
    static void ItemInMapChangeByTapHang(Goods* item, const std::string& coord);

    // The start state of an item the design places on an island, and of one the airship unloads.
    static Goods::Json BuildItemByMapData(const DGoodsItem& d, const DMapTile& tile);
    static Goods::Json BuildItemByBoxGAData(const DGoodsItem& d);

    // Cells a dragged item was lifted from are held for it until its drop is handled: they stay in
    // GMapMap::empties, but no new item goes there and the free-cell searches pass them by.
    //
    // Free cells open to new items: the free cells less the held ones.
    static int OpenCellCount();
    // The key is a free cell and not held.
    static bool IsCellOpen(const std::string& key);
    // Holds the free cells under the item's cell(s); called once it is lifted off the board. A hold
    // ends with ReleaseHeld, when the item is placed again, or when it is gone.
    static void HoldCells(Goods* item);
    static void ReleaseHeld(Goods* item);
    // The cells held for the item; empty when it holds none.
    static std::vector<std::string> HeldCells(const Goods* item);
    // The lifted items holding cells: they are saved at the cell they came from.
    static std::vector<Goods*> HeldItems();

private:
    struct Hold {
        Engine::Ref<Goods> item;
        std::vector<std::string> keys;
    };
    // Holds whose item is gone or off the board no longer count.
    static void PruneHolds();
    static bool IsHeld(const std::string& key);

    inline static std::vector<Hold> s_Holds;
};

} // namespace Tidewold
