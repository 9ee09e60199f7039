#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"

#include <string>
#include <vector>

namespace Tidewold {

class Goods;

// Free cells around the nearest board item of a kind, for deliveries (airship, lantern). The result
// is a shared list, refilled by every search.
class GMapGridNearest {
public:
    GMapGridNearest() = delete;

    // Free cells in square rings (radius 1 to 4) around the nearest item with that goods id, or around
    // the cell under the point when there is none; topped up from the whole board when the rings hold
    // fewer than count. May hold more than count cells: callers take the first ones they need. Only
    // free cells are ever returned, whatever isEmpty says.
    static const std::vector<Engine::Vector2Int>&
    GridFindNearest(Engine::Vector2 point, const std::string& goodsId, int count, bool isEmpty);

private:
    inline static std::vector<Engine::Ref<Goods>> s_NearestGoods;
    inline static std::vector<Engine::Vector2Int> s_NearestV2;
    inline static std::vector<Engine::Vector2Int> s_NearestY;
};

} // namespace Tidewold
