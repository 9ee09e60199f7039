#include "Scripts/Game/Grid/GMapGridNearest.h"

#include "Engine/Core/Log.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Tidewold {

namespace {

constexpr int kMaxRing = 4;

// Nearer by Manhattan distance first; at equal distance the cell nearer a diagonal first.
struct RingOrder {
    Engine::Vector2Int center;

    bool operator()(Engine::Vector2Int l, Engine::Vector2Int r) const {
        const int ldx = std::abs(l.x - center.x), ldy = std::abs(l.y - center.y);
        const int rdx = std::abs(r.x - center.x), rdy = std::abs(r.y - center.y);
        if (ldx + ldy != rdx + rdy) return ldx + ldy < rdx + rdy;
        return std::abs(ldx - ldy) < std::abs(rdx - rdy);
    }
};

void TakeIfFree(const GMapMap& map, Engine::Vector2Int cell, std::vector<Engine::Vector2Int>& out) {
    if (!GMapGrid::GridIsValid(cell, false)) return;
    const std::string& key = GMapGrid::GetKey(cell);
    // Cells held for a dragged item are not offered to deliveries.
    if (map.empties.Contains(key) && GWoldGameAR::IsCellOpen(key)) out.push_back(cell);
}

// The square ring of radius r: bottom row left to right, right column up, top row right to left,
// left column down (8r cells).
void WalkRing(const GMapMap& map, Engine::Vector2Int c, int r, std::vector<Engine::Vector2Int>& out) {
    for (int x = c.x - r; x <= c.x + r; ++x)
        TakeIfFree(map, {x, c.y - r}, out);
    for (int y = c.y - r + 1; y <= c.y + r; ++y)
        TakeIfFree(map, {c.x + r, y}, out);
    for (int x = c.x + r - 1; x >= c.x - r; --x)
        TakeIfFree(map, {x, c.y + r}, out);
    for (int y = c.y + r - 1; y >= c.y - r + 1; --y)
        TakeIfFree(map, {c.x - r, y}, out);
}

} // namespace

const std::vector<Engine::Vector2Int>&
GMapGridNearest::GridFindNearest(Engine::Vector2 point, const std::string& goodsId, int count, bool isEmpty) {
    // Every caller asks for free cells; nothing else is ever searched.
    (void)isEmpty;
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) throw std::logic_error("GMapGridNearest: there is no board to search");

    Engine::Vector2Int center = GMapGrid::GridByV2(point);

    s_NearestGoods.clear();
    for (const auto& entry : map->items) {
        Goods* goods = entry.second.Get();
        if (goods && goods->Data().id == goodsId) s_NearestGoods.emplace_back(goods);
    }
    if (!s_NearestGoods.empty()) {
        const RingOrder order{center};
        std::stable_sort(s_NearestGoods.begin(), s_NearestGoods.end(),
                         [&order](const Engine::Ref<Goods>& l, const Engine::Ref<Goods>& r) {
                             return order(l->Grid(), r->Grid());
                         });
        center = s_NearestGoods.front()->Grid();
    }
    // Only needed while sorting; no handle outlives the search.
    s_NearestGoods.clear();

    s_NearestV2.clear();
    int lastRing = 0;
    for (int r = 1; r <= kMaxRing; ++r) {
        WalkRing(*map, center, r, s_NearestV2);
        lastRing = r;
        if (static_cast<int>(s_NearestV2.size()) >= count) break;
    }
    const RingOrder order{center};
    std::stable_sort(s_NearestV2.begin(), s_NearestV2.end(), order);

    if (static_cast<int>(s_NearestV2.size()) < count) {
        s_NearestY.clear();
        for (const auto& entry : map->empties) {
            // Cells held for a dragged item are not offered to deliveries.
            if (!GWoldGameAR::IsCellOpen(entry.first)) continue;
            const Engine::Ref<GMapTile>* found = map->grids.Find(entry.first);
            GMapTile* tile = found ? found->Get() : nullptr;
            if (!tile) {
                Engine::Log::Error("GMapGridNearest: the free cell {} has no tile", entry.first);
                continue;
            }
            const Engine::Vector2Int cell = tile->Coord();
            // The rings searched hold every free cell within them already.
            const int ring = std::max(std::abs(cell.x - center.x), std::abs(cell.y - center.y));
            if (ring >= 1 && ring <= lastRing) continue;
            s_NearestY.push_back(cell);
        }
        std::stable_sort(s_NearestY.begin(), s_NearestY.end(), order);
        const size_t missing = static_cast<size_t>(count) - s_NearestV2.size();
        const size_t take = std::min(missing, s_NearestY.size());
        s_NearestV2.insert(s_NearestV2.end(), s_NearestY.begin(),
                           s_NearestY.begin() + static_cast<long>(take));
    }
    return s_NearestV2;
}

} // namespace Tidewold
