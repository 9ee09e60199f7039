/*
 * Turns the map design into a grid of cell keys and answers questions about cells: which one lies
 * under a point, which exist, and which free ones are nearest. InitGrid comes first, as it sets
 * the size, empties the key table and records the world origin that GridByV2 measures from. The
 * key searches share one path: CoordOfKey turns the centre key into a cell, ForEachFree walks the
 * board's open free cells, and GetKey turns the chosen cells back into keys. Walking the free
 * cells needs a live board, and Board throws when there is none.
 */
#include "Scripts/Game/Grid/GMapGrid.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace Tidewold {

namespace {

// Grid axes of the 2:1 isometric projection and the edge of one cell, in world units.
constexpr Engine::Vector2 kAxisX{-0.8944272f, 0.4472136f};
constexpr Engine::Vector2 kAxisY{0.8944272f, 0.4472136f};
constexpr float kCellEdge = 1.132f;

// Throws instead of returning null, so the searches can use the reference without a test of their
// own.
GMapMap& Board() {
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) throw std::logic_error("GMapGrid: there is no board to search");
    return *map;
}

// Squared distances of grid cells are exact integers, and the square roots of two different ones
// (on a grid of a few thousand cells) differ far beyond float noise, so comparing these orders the
// cells exactly as comparing their Euclidean distances does.
int SqrDistance(Engine::Vector2Int a, Engine::Vector2Int b) {
    const int dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Calls f(key, cell) for every free cell open to new items (not held for a dragged item), in the
// stored order of the free-cell set.
template <class F> void ForEachFree(GMapMap& map, F&& f) {
    // Equal counts mean that no free cell is held, which saves a lookup per cell. With 40 free
    // cells and 40 open the test below is skipped; with 39 open each cell is asked.
    const bool anyHeld = GWoldGameAR::OpenCellCount() != static_cast<int>(map.empties.Size());
    for (const auto& entry : map.empties) {
        if (anyHeld && !GWoldGameAR::IsCellOpen(entry.first)) continue;
        const Engine::Ref<GMapTile>* found = map.grids.Find(entry.first);
        GMapTile* tile = found ? found->Get() : nullptr;
        if (!tile) {
            // A free cell without a tile has no coordinate to measure, so it is reported and
            // skipped while the search goes on. The callback must not add or remove free cells,
            // because the loop is walking that set.
            Engine::Log::Error("GMapGrid: the free cell {} has no tile", entry.first);
            continue;
        }
        f(entry.first, tile->Coord());
    }
}

std::string CellText(int x, int y) {
    return fmt::format("({},{})", x, y);
}

} // namespace

void GMapGrid::InitGrid() {
    ResDesign& design = ResDesign::Design();
    XlsMap& map = design.XlsMap;

    if (map.Grid.x < 0 || map.Grid.y < 0) {
        Engine::Log::Error("GMapGrid: the design grid {} x {} is negative; an empty grid is used", map.Grid.x,
                           map.Grid.y);
    }
    // Clamped before use because a negative size cast to size_t for the key table would become a
    // huge allocation.
    GridW = std::max(0, map.Grid.x);
    GridH = std::max(0, map.Grid.y);

    Engine::SpritePtr bg = Engine::SpriteLibrary::Get(map.BG);
    if (bg) {
        MapSize = bg->WorldSize();
    } else {
        Engine::Log::Error("GMapGrid: the design names no map background");
        MapSize = Engine::Vector2::Zero();
    }
    MapSizeHalf = MapSize * 0.5f;

    // The pure grid model is set up without a scene; the background follows when there is one.
    if (GMapGrid* self = Ins.Get()) {
        if (Engine::SpriteRenderer* renderer = self->TranMapBG.Get()) {
            renderer->SetSprite(bg);
            if (auto* collider = renderer->GetComponent<Engine::BoxCollider2D>()) collider->SetSize(MapSize);
        }
    }

    // Fills the table with empty strings, so keys of an earlier board are gone and InitGrid itself
    // stores none. References obtained earlier from KeysMap or GetKey are no longer valid after
    // this.
    s_KeysMap.assign(static_cast<size_t>(GridW), std::vector<std::string>(static_cast<size_t>(GridH)));

    const Engine::Vector2Int delta = map.Delta;
    bool hasZero = false;
    auto place = [&](DMapTile& tile) {
        // Writes into the design's own tile data. With Delta (10,8) a mark of (12,9) becomes cell
        // (2,1), and the mark (10,9) becomes the origin cell (0,1). The mark stays as it was, so
        // running InitGrid again gives the same coordinates.
        tile.coord = tile.mark - delta;
        // The first match wins, with the islands searched before the islet.
        if (!hasZero && tile.coord == ZeroV) {
            hasZero = true;
            s_ZeroPos = tile.position;
        }
    };
    for (DMapIsland& island : map.Islands)
        for (DMapTile& tile : island.tiles)
            place(tile);
    for (DMapTile& tile : map.Islet.tiles)
        place(tile);
    if (!hasZero) {
        Engine::Log::Error(
            "GMapGrid: the design has no tile at the grid origin {}; world points are measured "
            "from (0,0)",
            CellText(ZeroV.x, ZeroV.y));
        s_ZeroPos = Engine::Vector2::Zero();
    }
}

// Returns a writable slot, which is how a cell receives its key.
std::string& GMapGrid::KeysMap(int x, int y) {
    if (!GridIsInMap({x, y}))
        throw std::out_of_range(
            fmt::format("GMapGrid: cell {} lies outside the {} x {} grid", CellText(x, y), GridW, GridH));
    // GridW and GridH have defaults of 50 and 45, so before InitGrid a cell can pass the range
    // test while the table is still empty.
    if (static_cast<size_t>(x) >= s_KeysMap.size() || static_cast<size_t>(y) >= s_KeysMap[x].size())
        throw std::out_of_range(
            fmt::format("GMapGrid: cell {} has no key slot; the grid is not set up", CellText(x, y)));
    return s_KeysMap[x][y];
}

const std::string& GMapGrid::GetKey(int x, int y) {
    static const std::string none;
    if (!GridIsInMap({x, y}))
        throw std::out_of_range(
            fmt::format("GMapGrid: cell {} lies outside the {} x {} grid", CellText(x, y), GridW, GridH));
    // Before the first build no cell has a key yet.
    if (static_cast<size_t>(x) >= s_KeysMap.size() || static_cast<size_t>(y) >= s_KeysMap[x].size())
        return none;
    return s_KeysMap[x][y];
}

// An offset that carries the coordinate outside the grid ends in GetKey's out_of_range.
const std::string& GMapGrid::GetOffsetKey(Engine::Vector2Int designCoord) {
    return GetKey(designCoord - ResDesign::Design().mapOffset());
}

// Only formats, so it gives a name such as "3,7" even for a cell that has no tile or lies outside
// the grid. Use GetKey to learn whether a tile is there.
std::string GMapGrid::KeyOf(Engine::Vector2Int cell) {
    return fmt::format("{},{}", cell.x, cell.y);
}

bool GMapGrid::GridIsValid(Engine::Vector2Int cell, bool isFour) {
    // The range test has to come first, since GetKey throws for a cell outside the grid. Valid
    // means that a tile exists, not that the cell is free.
    if (!isFour) return GridIsInMap(cell) && !GetKey(cell).empty();
    for (Engine::Vector2Int c : GridFourGet(cell))
        if (!GridIsInMap(c) || GetKey(c).empty()) return false;
    return true;
}

// The block grows toward lower x and higher y: the anchor (5,5) covers (5,5), (5,6), (4,5) and
// (4,6).
std::array<Engine::Vector2Int, 4> GMapGrid::GridFourGet(Engine::Vector2Int cell) {
    return {Engine::Vector2Int{cell.x, cell.y}, Engine::Vector2Int{cell.x, cell.y + 1},
            Engine::Vector2Int{cell.x - 1, cell.y}, Engine::Vector2Int{cell.x - 1, cell.y + 1}};
}

int GMapGrid::RoundToInt(float value) {
    // nearbyint rounds in the default mode, to nearest with halves to even.
    return static_cast<int>(std::nearbyint(value));
}

Engine::Vector2Int GMapGrid::GridByV2(Engine::Vector2 point) {
    // P - O = a*u + b*v. The line through P along u meets the line through O along v at A, and
    // |P - A| = |a| (u is a unit vector); likewise |P - B| = |b|.
    const Engine::Vector2 d = point - s_ZeroPos;
    // The two axes are not perpendicular, so projecting d onto them would mix a and b. This solves
    // the 2x2 system by Cramer's rule; the determinant is about -0.8, so the division is always
    // defined.
    const float det = kAxisX.x * kAxisY.y - kAxisX.y * kAxisY.x;
    const float a = (d.x * kAxisY.y - d.y * kAxisY.x) / det;
    const float b = (kAxisX.x * d.y - kAxisX.y * d.x) / det;
    // For a point two cells from the origin along the x axis, a is 2.264 and b is 0, so dx is 2,
    // dy is 0 and the result is (2,1).
    const float dx = std::fabs(a) / kCellEdge;
    const float dy = std::fabs(b) / kCellEdge;
    // The result may lie outside the grid, so test it with GridIsInMap before asking for its key.
    return {ZeroV.x + RoundToInt(dx), ZeroV.y + RoundToInt(dy)};
}

// From (5,5) with (5,7), (6,6) and (4,4) free, the squared distances are 4, 2 and 2. The answer is
// (6,6) or (4,4), whichever the free-cell set stores first.
Engine::Vector2Int GMapGrid::GridFindNearest(Engine::Vector2Int center) {
    Engine::Vector2Int best = center;
    int bestDistance = std::numeric_limits<int>::max();
    ForEachFree(Board(), [&](const std::string&, Engine::Vector2Int cell) {
        if (cell == center) return;
        const int d = SqrDistance(cell, center);
        // Strictly smaller: a tie goes to the cell met first.
        if (d < bestDistance) {
            bestDistance = d;
            best = cell;
        }
    });
    return best;
}

// The count selects the kind of search and does not cut the list, so a caller takes as many
// entries from the front as it needs and must cope with fewer. When nothing else is free, count 1
// gives the centre while a larger count gives an empty list.
std::vector<Engine::Vector2Int> GMapGrid::GridFindNearest(Engine::Vector2Int center, int count) {
    std::vector<Engine::Vector2Int> cells;
    if (count <= 0) return cells;
    if (count == 1) {
        cells.push_back(GridFindNearest(center));
        return cells;
    }
    std::vector<std::pair<int, Engine::Vector2Int>> byDistance;
    ForEachFree(Board(), [&](const std::string&, Engine::Vector2Int cell) {
        if (!(cell == center)) byDistance.emplace_back(SqrDistance(cell, center), cell);
    });
    // Stable: cells at equal distance keep the order of the free-cell set.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& l, const auto& r) { return l.first < r.first; });
    cells.reserve(byDistance.size());
    for (const auto& entry : byDistance)
        cells.push_back(entry.second);
    return cells;
}

std::vector<Engine::Vector2Int> GMapGrid::GridFindListArrow(Engine::Vector2Int center, int count) {
    const size_t most = static_cast<size_t>(std::max(count, 1));
    std::vector<Engine::Vector2Int> cells;
    // Called only for its exception, so that this search also fails without a board, like the
    // others.
    Board();
    for (Engine::Vector2Int dir : GridVec2Arrows) {
        const Engine::Vector2Int n = center + dir;
        // The order of the tests matters: GetKey is reached only for a cell inside the grid, and
        // IsCellOpen only with a key that is not empty.
        if (!GridIsValid(n, false) || !GWoldGameAR::IsCellOpen(GetKey(n))) continue;
        cells.push_back(n);
        if (cells.size() >= most) break;
    }
    return cells;
}

// Looks the key up on the board instead of parsing its text, so a well-formed key without a tile
// throws as well.
Engine::Vector2Int GMapGrid::CoordOfKey(const std::string& key) {
    const Engine::Ref<GMapTile>* found = Board().grids.Find(key);
    GMapTile* tile = found ? found->Get() : nullptr;
    if (!tile) throw std::out_of_range(fmt::format("GMapGrid: \"{}\" is not a tile of the board", key));
    return tile->Coord();
}

// The centre goes in first whether or not it is free. The keys follow in the order of
// GridFindNearest, so the list can be longer or shorter than the number asked for.
void GMapGrid::FillKeys(Engine::Vector2Int center, bool withCenter, int nearestCount) {
    TmpGridEmpty.clear();
    if (withCenter) TmpGridEmpty.push_back(GetKey(center));
    for (Engine::Vector2Int cell : GridFindNearest(center, nearestCount))
        TmpGridEmpty.push_back(GetKey(cell));
}

const std::vector<std::string>& GMapGrid::GridMergeGet(const std::string& centerKey, int count) {
    // The centre takes one of the places, hence count - 1. With count 3 and ten other free cells
    // the list holds eleven keys, and the first three are the ones asked for. The centre key is
    // resolved before the shared list is cleared, so it may itself be an entry of that list.
    FillKeys(CoordOfKey(centerKey), true, count - 1);
    return TmpGridEmpty;
}

// Gives the same list as GridMergeGet and overwrites the same storage.
const std::vector<std::string>& GMapGrid::GridTapRewardGet(const std::string& centerKey, int count) {
    FillKeys(CoordOfKey(centerKey), true, count - 1);
    return TmpGridEmpty;
}

const std::vector<std::string>& GMapGrid::GridReapGet(const std::string& centerKey, int count) {
    // The full count is passed on because the centre takes no place in this list.
    FillKeys(CoordOfKey(centerKey), false, count);
    return TmpGridEmpty;
}

std::string GMapGrid::GridMakeGet(const std::string& centerKey) {
    const Engine::Vector2Int center = CoordOfKey(centerKey);
    const std::vector<Engine::Vector2Int> beside = GridFindListArrow(center, 1);
    // A side neighbour wins by direction order: around (5,5) with (5,6) and (4,5) free, (5,6) is
    // taken. The wider search runs only when no side neighbour is open.
    return GetKey(beside.empty() ? GridFindNearest(center) : beside.front());
}

// Gives the key itself back only when no other cell is open, so a caller can compare the two to
// detect a full board.
std::string GMapGrid::GridBeCoveredGet(const std::string& key) {
    return GetKey(GridFindNearest(CoordOfKey(key)));
}

std::string GMapGrid::GridInvalidGet(const std::string& lastHover) {
    // A free cell held for a dragged item is not open, so it falls through to the nearest search.
    // There a key that is not a tile throws.
    if (GWoldGameAR::IsCellOpen(lastHover)) return lastHover;
    return GetKey(GridFindNearest(CoordOfKey(lastHover)));
}

} // namespace Tidewold
