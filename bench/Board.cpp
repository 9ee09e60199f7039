// The board's free-cell searches, the free-cell recomputation and an item's move on a full 50 x 45 grid
// (every cell a tile, all islands open), each beside the plain walk or map writes it is built on.
#include "Design/DataAsset/ResDesign.h"
#include "bench/FullGridDesign.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Grid/GMapGridNearest.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using Cell = Engine::Vector2Int;

using namespace BenchBoard;
constexpr Cell kCentre{25, 22};
constexpr int kChains = 5;

class BenchGoods : public Goods {
public:
    void Place(const std::string& id, const std::string& key) {
        m_Data.id = id;
        Coord(key);
    }
};



// A fresh engine with the board built the way the board build leaves it: tiles, open islands,
// items of five chains on every cell but `freeCells` cells chosen at random, and the free cells.
GMapMap& BuildBoard(int freeCells) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    auto* design = Engine::SceneObject::Create("Design")->AddComponent<ResDesign>();
    design->SetTables(FullGrid());
    design->MapMajorLoad();
    GMapMap& map = *Engine::SceneObject::Create("Map")->AddComponent<GMapMap>();
    GMapGrid::InitGrid();

    std::vector<std::string> keys;
    for (const DMapIsland& d : design->XlsMap.Islands) {
        auto* obj = Engine::SceneObject::Create(d.id);
        for (const DMapTile& data : d.tiles) {
            const std::string key = GMapGrid::KeyOf(data.coord);
            GMapTile* tile = nullptr;
            Engine::BuildObject(key, obj, [&tile](Engine::SceneObject& o) {
                auto* icon = o.AddComponent<Engine::SpriteRenderer>();
                tile = o.AddComponent<GMapTile>();
                tile->SetHint(icon, nullptr);
            });
            tile->OnBuild(data);
            map.grids.Put(key, tile);
            GMapGrid::KeysMap(data.coord) = key;
            keys.push_back(key);
        }
        auto* island = obj->AddComponent<GMapIsland>();
        island->data = d;
        island->mStatus = GMapIsland::Status::Unlock;
        map.islands.Put(d.id, island);
    }

    std::mt19937 random(12345);
    std::shuffle(keys.begin(), keys.end(), random);
    for (size_t i = static_cast<size_t>(freeCells); i < keys.size(); ++i) {
        const std::string id = fmt::format("G{}_{}", i % kChains, 1 + i / kChains % 4);
        auto* goods = Engine::SceneObject::Create(id)->AddComponent<BenchGoods>();
        goods->Place(id, keys[i]);
        map.items.Put(keys[i], goods);
    }
    map.EmptiesRefresh();
    return map;
}

void BM_GridFindNearest(benchmark::State& state) {
    BuildBoard(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(GMapGrid::GridFindNearest(kCentre));
    Engine::Shutdown();
}

void BM_GridMergeGet3(benchmark::State& state) {
    BuildBoard(static_cast<int>(state.range(0)));
    const std::string key = GMapGrid::KeyOf(kCentre);
    for (auto _ : state)
        benchmark::DoNotOptimize(GMapGrid::GridMergeGet(key, 3).data());
    Engine::Shutdown();
}

void BM_RingSearch5(benchmark::State& state) {
    BuildBoard(static_cast<int>(state.range(0)));
    const Engine::Vector2 point = CellPosition(kCentre);
    for (auto _ : state)
        benchmark::DoNotOptimize(GMapGridNearest::GridFindNearest(point, "G0_1", 5, true).data());
    Engine::Shutdown();
}

// What every search above starts from: one walk over the free cells with the distance of each.
void BM_BaselineEmptiesWalk(benchmark::State& state) {
    GMapMap& map = BuildBoard(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        float best = std::numeric_limits<float>::max();
        for (const auto& entry : map.empties) {
            const Cell c = map.grids.Find(entry.first)->Get()->Coord();
            const float dx = static_cast<float>(c.x - kCentre.x), dy = static_cast<float>(c.y - kCentre.y);
            best = std::min(best, std::sqrt(dx * dx + dy * dy));
        }
        benchmark::DoNotOptimize(best);
    }
    Engine::Shutdown();
}

void BM_EmptiesRefresh(benchmark::State& state) {
    GMapMap& map = BuildBoard(static_cast<int>(state.range(0)));
    for (auto _ : state)
        map.EmptiesRefresh();
    Engine::Shutdown();
}

// One walk of the design tiles with a hash lookup of each cell's key in the items.
void BM_BaselineDesignTilesWalk(benchmark::State& state) {
    GMapMap& map = BuildBoard(static_cast<int>(state.range(0)));
    const std::vector<DMapIsland>& islands = ResDesign::Design().XlsMap.Islands;
    for (auto _ : state) {
        int free = 0;
        for (const DMapIsland& island : islands)
            for (const DMapTile& tile : island.tiles)
                free += map.items.Contains(GMapGrid::GetKey(tile.coord)) ? 0 : 1;
        benchmark::DoNotOptimize(free);
    }
    Engine::Shutdown();
}

// Two items side by side, the first nearest the centre; false when no item has a neighbour.
bool ItemsSideBySide(GMapMap& map, Goods*& a, Goods*& b) {
    int best = std::numeric_limits<int>::max();
    for (const auto& [key, ref] : map.items) {
        const Cell c = ref->Grid();
        const int d = (c.x - kCentre.x) * (c.x - kCentre.x) + (c.y - kCentre.y) * (c.y - kCentre.y);
        if (d >= best) continue;
        for (Cell step : GMapGrid::GridVec2Arrows) {
            if (!GMapGrid::GridIsInMap(c + step)) continue;
            const Engine::Ref<Goods>* next = map.items.Find(GMapGrid::KeyOf(c + step));
            if (!next || !*next) continue;
            best = d;
            a = ref.Get();
            b = next->Get();
            break;
        }
    }
    return best != std::numeric_limits<int>::max();
}

// An item lifted off its cell and dropped on a neighbour's, which is pushed to the free cell nearest
// it; the two take turns, so the board keeps its number of free cells.
void BM_MoveWithCover(benchmark::State& state) {
    GMapMap& map = BuildBoard(static_cast<int>(state.range(0)));
    Goods *moving = nullptr, *other = nullptr;
    if (!ItemsSideBySide(map, moving, other)) {
        state.SkipWithError("no two items side by side");
        Engine::Shutdown();
        return;
    }
    for (auto _ : state) {
        GWoldGameAR::MojTileRemove(moving);
        GWoldGameAR::MojTileChanged(moving, other->Coord(), true);
        std::swap(moving, other);
    }
    Engine::Shutdown();
}

// The same cell changes as plain writes on the board's map types: the item's key out of the items and
// into the free cells, the target's key the other way, and the pushed item's new key.
void BM_BaselineEraseInsert(benchmark::State& state) {
    GMapMap& map = BuildBoard(static_cast<int>(state.range(0)));
    Goods *a = nullptr, *b = nullptr;
    if (!ItemsSideBySide(map, a, b)) {
        state.SkipWithError("no two items side by side");
        Engine::Shutdown();
        return;
    }
    const std::string from = a->Coord(), to = b->Coord(), pushed = map.empties.Keys().front();
    const Engine::Ref<Goods> refA(a), refB(b);
    for (auto _ : state) {
        map.items.Erase(from);
        map.empties.Put(from, 0);
        map.items.Put(to, refA);
        map.empties.Erase(to);
        map.items.Put(pushed, refB);
        map.empties.Erase(pushed);
        // Back as it was, so every round does the same work.
        map.items.Erase(pushed);
        map.empties.Put(pushed, 0);
        map.items.Put(from, refA);
        map.empties.Erase(from);
        map.items.Put(to, refB);
        benchmark::ClobberMemory();
    }
    Engine::Shutdown();
}

} // namespace

// Free cells: 250 (2,000 items on the board) and 2,000 (250 items).
BENCHMARK(BM_GridFindNearest)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GridMergeGet3)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RingSearch5)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineEmptiesWalk)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptiesRefresh)->Arg(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineDesignTilesWalk)->Arg(250)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MoveWithCover)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineEraseInsert)->Arg(250)->Arg(2000)->Unit(benchmark::kMicrosecond);
