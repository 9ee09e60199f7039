#pragma once
// The board of the board benches built from a big save: the full 50 x 45 grid (every cell a tile, all
// islands open) with 2,000 one-cell items of five chains on every cell but 250 free ones, in a scene
// with the game's services the board uses.
#include "Content/Map/MapTemplates.h"
#include "Content/Moject/MojectAnims.h"
#include "Content/Moject/MojectTemplates.h"
#include "Design/DataAsset/ResDesign.h"
#include "bench/FullGridDesign.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoR.h"
#include "Scripts/Pools/ResEMerge.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace BenchBoard {

using namespace Tidewold;
using Json = nlohmann::ordered_json;

constexpr int kFreeCells = 250;
constexpr int kLevels = 4;
constexpr float kFrame = 1.f / 60.f;
const char* const kChains[] = {"EP_A", "EP_B", "EP_C", "MARK_A", "MARK_B"};

inline DesignTables FullGridWithGoods() {
    DesignTables t = FullGrid();
    t.XlsMap.Islet.id = "Islet";
    for (const char* chain : kChains) {
        const std::string name = chain;
        for (int level = 1; level <= kLevels; ++level) {
            DGoodsItem row;
            row.index = static_cast<int>(t.XlsGoods.Goods.size());
            row.id = fmt::format("{}{}", name, level);
            row.icon = row.id;
            row.Template = Content::Moject::kMoj;
            row.type = name.rfind("EP", 0) == 0 ? DGoodsType::EP : DGoodsType::MARK;
            row.grade = name.substr(name.size() - 1);
            row.level = level;
            row.next = level < kLevels ? row.index + 1 : 0;
            t.XlsGoods.Goods.push_back(row);
        }
    }
    return t;
}

struct Placed {
    std::string key;
    std::string id;
    Engine::Vector3 position;
};

// The save's items: every cell but kFreeCells chosen at random, the chains and levels in turn.
inline std::vector<Placed> SavedItems(const DesignTables& t) {
    std::vector<Placed> cells;
    for (const DMapIsland& island : t.XlsMap.Islands)
        for (const DMapTile& tile : island.tiles)
            cells.push_back({GMapGrid::KeyOf(tile.mark), "", {tile.position.x, tile.position.y, 0}});
    std::mt19937 random(12345);
    std::shuffle(cells.begin(), cells.end(), random);
    cells.erase(cells.begin(), cells.begin() + kFreeCells);
    for (size_t i = 0; i < cells.size(); ++i)
        cells[i].id = fmt::format("{}{}", kChains[i % 5], 1 + i / 5 % kLevels);
    return cells;
}

// One engine for the whole run: the templates and pictures are made once, as in the game.
struct Run {
    DesignTables tables = FullGridWithGoods();
    std::vector<Placed> items = SavedItems(tables);

    Run() {
        Engine::Log::SetQuiet(true);
        Engine::Init({});
        Content::Map::RegisterMapTemplates();
        Content::Moject::RegisterMojectTemplates();
        auto& save = OwnMapMajor::Ins();
        for (const DMapIsland& island : tables.XlsMap.Islands)
            save.Island.MapFogsUnlock(island.id);
        save.Island.MapGoods.Clear();
        for (const Placed& p : items)
            save.Island.MapGoods.Put(p.key, Json{{Goods::KeyDataId, p.id}});
    }
    ~Run() { Engine::Shutdown(); }
};

inline Run& TheRun() {
    static Run run;
    return run;
}

// The game scene's services the board build uses, on these tables, and the map; nothing built yet.
inline Engine::SceneObject* BoardScene(const DesignTables& tables) {
    Engine::BuildScope scope;
    auto* root = Engine::SceneObject::Create("Bench");
    auto* pools = Engine::SceneObject::Create("Pools", root)->AddComponent<Kelvo::MonoPoolMgr>();
    pools->templateList = {MonoR::MapTile, MonoR::MapFog};
    Engine::SceneObject::Create("ResDesign", root)->AddComponent<ResDesign>()->SetTables(tables);
    Content::Moject::FillResEMerge(
        *Engine::SceneObject::Create("ResEMerge", root)->AddComponent<ResEMerge>());
    Engine::SceneObject::Create("SortOrder", root)->AddComponent<GWoldGameSortOrder>();
    auto* mapObj = Engine::SceneObject::Create("Map", root);
    auto* map = mapObj->AddComponent<GMapMap>();
    map->TranGrid = Engine::SceneObject::Create("TranGrid", mapObj)->GetTransform();
    map->TranMoj = Engine::SceneObject::Create("TranMoj", mapObj)->GetTransform();
    map->TranFog = Engine::SceneObject::Create("TranFog", mapObj)->GetTransform();
    map->TranLock = Engine::SceneObject::Create("TranLock", mapObj)->GetTransform();
    map->TranVFx = Engine::SceneObject::Create("TranVFx", mapObj)->GetTransform();
    return root;
}

inline Engine::SceneObject* BoardScene(Run& run) { return BoardScene(run.tables); }

// A built board whose items have all appeared.
inline Engine::SceneObject* BuiltBoard(Run& run) {
    Engine::SceneObject* root = BoardScene(run);
    ResDesign::Ins->MapMajorLoad();
    GMapMap::Ins->Build();
    for (int i = 0; i < 30; ++i)
        Engine::Step(kFrame);
    return root;
}

// One frame first: the start queue is walked for every component destroyed before it has started.
inline void TearDown(Engine::SceneObject* root) {
    Engine::Step(kFrame);
    Engine::DestroyImmediate(root);
}

inline void CheckBoard(benchmark::State& state) {
    GMapMap* map = GMapMap::Ins.Get();
    const size_t items = map ? map->items.Size() : 0, free = map ? map->empties.Size() : 0;
    if (items != 2000 || free != kFreeCells)
        state.SkipWithError(fmt::format("the board holds {} items and {} free cells", items, free).c_str());
}

} // namespace BenchBoard
