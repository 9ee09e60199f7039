#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/XlsMap.h"
#include "Scripts/Moject/Goods.h"

#include <string>

namespace Tidewold {

// The item factory and the board's occupancy: every item on the board is made here, and every change
// of the cell an item stands on goes through MojTileChanged and MojTileRemove, which alone (with
// GMapMap::EmptiesRefresh) write GMapMap::items and GMapMap::empties.
//
// Errors are exceptions: a row whose template cannot be made, a cell that is not a tile of the board,
// a scene without a board.
class GWoldGameAR {
public:
    // A new item of the row's kind under GMapMap::TranMoj, not yet on any cell.
    static Goods* BuildMoject(Goods::GenBy genBy, const DGoodsItem& d);
    // A new item standing on coord, initialised from data (null: an empty object), appearing by its
    // origin. The cell must be a tile of the board; nothing is left behind when the build fails.
    static Goods* BuildMojectStay(Goods::GenBy genBy, const DGoodsItem& d, const std::string& coord,
                                  const Goods::Json& data = Goods::Json());

    // Puts the item on coord (a four-cell item on every keyed cell of its block). The cells it stood
    // on before are not released: a move takes the item off first. Pushing away covered items comes
    // with the merge rule; isCover is not used yet.
    static void MojTileChanged(Goods* item, const std::string& coord, bool isCover);
    // Takes the item off its cell(s); they become free, whatever land they belong to. The item keeps
    // its Coord.
    static void MojTileRemove(Goods* item);

    // The start state of an item the design places on an island.
    static Goods::Json BuildItemByMapData(const DGoodsItem& d, const DMapTile& tile);
};

} // namespace Tidewold
