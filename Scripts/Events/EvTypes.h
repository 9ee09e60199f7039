#pragma once
// Argument types of the game hubs. The scene classes are only named here; their headers include
// the hubs, not the other way round.

namespace Kelvo {
class UIDialog;
}

namespace Tidewold {

class Goods;
class GMapIsland;
class GMapTile;
class GsNpcRole;
class GsHomeUnit;
class GsHomeCastle;
class GsEQCook;

struct DGoodsItem;
struct DTaskItem;
struct DLevelItem;

// Where a new item came from (the item's GenBy): the item class uses this enum as its own.
enum class GoodsGenBy : int {
    Restore = 0,
    Map = 1,
    Reap = 2,
    Gather = 3,
    Mining = 4,
    Merge = 5,
    NpcMade = 6,
    NpcEQ = 7,
    Box = 8,
    Airship = 9,
    Lantern = 10,
};

// The kinds of the daily buff (the activity record's buffer type uses this enum as its own).
enum class BufferType : int {
    Empty = 0,
    EnergyUp = 1,
    EnergyBuy = 2,
    BuildUp = 3,
    CoinUp = 4,
    ReapUp = 5,
    Lantern = 6,
};

constexpr bool IsDefined(BufferType type) {
    return type >= BufferType::Empty && type <= BufferType::Lantern;
}

} // namespace Tidewold
