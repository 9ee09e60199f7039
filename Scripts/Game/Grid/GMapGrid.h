#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Tidewold {

// The board's grid model: cell coordinates and their keys, the grid and map sizes, world point to
// cell, and the searches that choose the free cells new items go to. The model is class-level state
// set up once per board build; the scene component only carries the map background.
//
// Every key-list search refills the one shared TmpGridEmpty: callers read or copy it before the next
// search.
class GMapGrid : public Kelvo::MonoSingleton<GMapGrid> {
public:
    // The map background; its object also carries the collider that takes touches on the sea.
    Engine::Ref<Engine::SpriteRenderer> TranMapBG;

    inline static int GridW = 50;
    inline static int GridH = 45;
    // World size of the map background picture, and half of it.
    inline static Engine::Vector2 MapSize;
    inline static Engine::Vector2 MapSizeHalf;
    // The cell whose tile is the origin of the world-to-cell conversion.
    static constexpr Engine::Vector2Int ZeroV{0, 1};
    static constexpr std::array<Engine::Vector2Int, 4> GridVec2Arrows{
        Engine::Vector2Int{0, -1}, Engine::Vector2Int{0, 1}, Engine::Vector2Int{-1, 0},
        Engine::Vector2Int{1, 0}};
    inline static std::vector<std::string> TmpGridEmpty;

    // Size, map picture and cell keys for the design in use; design tile coordinates become mark - Delta.
    static void InitGrid();

    // The key stored for a cell, "" where the cell has no tile. A cell outside the grid (or any cell
    // before InitGrid) is an error naming the cell.
    static std::string& KeysMap(int x, int y);
    static std::string& KeysMap(Engine::Vector2Int cell) { return KeysMap(cell.x, cell.y); }

    // "" where the cell has no tile; a cell outside the grid is an error naming the cell.
    static const std::string& GetKey(int x, int y);
    static const std::string& GetKey(Engine::Vector2Int cell) { return GetKey(cell.x, cell.y); }
    // The key of a cell given in design coordinates.
    static const std::string& GetOffsetKey(Engine::Vector2Int designCoord);
    // "x,y": the name every board dictionary and the save use for a cell.
    static std::string KeyOf(Engine::Vector2Int cell);

    static bool GridIsInMap(Engine::Vector2Int cell) {
        return cell.x >= 0 && cell.x < GridW && cell.y >= 0 && cell.y < GridH;
    }
    static bool GridIsValid(Engine::Vector2Int cell, bool isFour);
    // The 2x2 block of a four-cell item anchored at the cell.
    static std::array<Engine::Vector2Int, 4> GridFourGet(Engine::Vector2Int cell);
    // Not clamped: a point beyond the axes through the origin tile maps to its mirror cell.
    static Engine::Vector2Int GridByV2(Engine::Vector2 point);
    // Nearest integer, halves to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static int RoundToInt(float value);

    // The nearest free cell other than the centre; the centre itself when nothing else is free.
    static Engine::Vector2Int GridFindNearest(Engine::Vector2Int center);
    // count 1: the single search; count > 1: every free cell but the centre, nearest first; else empty.
    static std::vector<Engine::Vector2Int> GridFindNearest(Engine::Vector2Int center, int count);
    // The free 4-neighbours of the centre in GridVec2Arrows order, at most max(count, 1).
    static std::vector<Engine::Vector2Int> GridFindListArrow(Engine::Vector2Int center, int count);

    // A centre key that is not a tile of the board is an error (every caller passes an existing tile).
    // [centre, then the free cells nearest first]: where merge results go, in this order.
    static const std::vector<std::string>& GridMergeGet(const std::string& centerKey, int count);
    static const std::vector<std::string>& GridTapRewardGet(const std::string& centerKey, int count);
    // The free cells nearest first, the centre not included (the centre when nothing is free).
    static const std::vector<std::string>& GridReapGet(const std::string& centerKey, int count);
    // The first free 4-neighbour, else the nearest free cell, else the centre.
    static std::string GridMakeGet(const std::string& centerKey);
    static std::string GridBeCoveredGet(const std::string& key);
    // lastHover itself when it is free, else the nearest free cell.
    static std::string GridInvalidGet(const std::string& lastHover);

    // The grid cell of a board tile's key; an error for a key that is not a tile.
    static Engine::Vector2Int CoordOfKey(const std::string& key);

private:
    static void FillKeys(Engine::Vector2Int center, bool withCenter, int nearestCount);

    inline static std::vector<std::vector<std::string>> s_KeysMap;
    // World position of the tile at ZeroV.
    inline static Engine::Vector2 s_ZeroPos;
};

} // namespace Tidewold
