/*
 * Fills map tables in memory: FullGrid cuts the rows into bands, makes each band an island, and
 * places its tiles through CellPosition.
 */
#pragma once
// The full 50 x 45 board of the board benches: every cell a tile, islands of five rows each.
#include "Design/DataAsset/DesignTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace BenchBoard {

constexpr int kW = 50, kH = 45, kRowsPerIsland = 5;

// Diamond layout: a step in x adds (-1.0125, 0.50625), a step in y (1.0125, 0.50625), so cell (0,
// 1) lands at (0, -6).
inline Engine::Vector2 CellPosition(Engine::Vector2Int c) {
    return {-1.0125f * c.x + 1.0125f * (c.y - 1), -6.f + 0.50625f * c.x + 0.50625f * (c.y - 1)};
}

inline Tidewold::DesignTables FullGrid() {
    Tidewold::DesignTables t;
    t.XlsMap.BG = "MapBG";
    t.XlsMap.Grid = {kW, kH};
    t.XlsMap.Delta = {0, 0};
    for (int y0 = 0; y0 < kH; y0 += kRowsPerIsland) {
        Tidewold::DMapIsland island;
        // Starts of 0 to 40 give Fog1_1 to Fog9_1.
        island.id = fmt::format("Fog{}_1", y0 / kRowsPerIsland + 1);
        // The min shortens the last island if kH is no multiple of kRowsPerIsland.
        for (int y = y0; y < std::min(kH, y0 + kRowsPerIsland); ++y)
            for (int x = 0; x < kW; ++x) {
                Tidewold::DMapTile tile;
                tile.island = island.id;
                tile.mark = {x, y};
                tile.position = CellPosition({x, y});
                island.tiles.push_back(tile);
            }
        t.XlsMap.Islands.push_back(std::move(island));
    }
    return t;
}

} // namespace BenchBoard
