// The board built from a big save, on a full 50 x 45 grid (every cell a tile, all islands open) with
// 2,000 one-cell items of five chains (250 free cells): the build, one resting frame, the resting
// sort of every item and the item save, each beside what it is made of at the least.
#include "Content/Map/MapTemplates.h"
#include "Content/Moject/MojectAnims.h"
#include "Content/Moject/MojectTemplates.h"
#include "Design/DataAsset/ResDesign.h"
#include "bench/FullGridDesign.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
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
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using Cell = Engine::Vector2Int;
using Json = nlohmann::ordered_json;

using namespace BenchBoard;
constexpr int kFreeCells = 250;
constexpr int kLevels = 4;
constexpr float kFrame = 1.f / 60.f;
const char* const kChains[] = {"EP_A", "EP_B", "EP_C", "MARK_A", "MARK_B"};
// The plain copy of a board tile: its two pictures and its animator, no tile component.
constexpr const char* kPlainTile = "BenchPlainTile";


DesignTables FullGridWithGoods() {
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
std::vector<Placed> SavedItems(const DesignTables& t) {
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
        Engine::Templates::Register(kPlainTile, [](Engine::SceneObject& o) {
            auto* hint = o.AddComponent<Engine::SpriteRenderer>();
            hint->SetSpriteName(Content::Map::kTileHint);
            hint->SetSortingOrder(1);
            hint->SetEnabled(false);
            o.AddComponent<Engine::SpriteRenderer>()->SetSpriteName(Content::Map::kTileGrass);
            o.AddComponent<Engine::Animator>()->SetEnabled(false);
        });
        auto& save = OwnMapMajor::Ins();
        for (const DMapIsland& island : tables.XlsMap.Islands)
            save.Island.MapFogsUnlock(island.id);
        save.Island.MapGoods.Clear();
        for (const Placed& p : items)
            save.Island.MapGoods.Put(p.key, Json{{Goods::KeyDataId, p.id}});
    }
    ~Run() { Engine::Shutdown(); }
};

Run& TheRun() {
    static Run run;
    return run;
}

// The game scene's services the board build uses, and the map; nothing built yet.
Engine::SceneObject* BoardScene(Run& run) {
    Engine::BuildScope scope;
    auto* root = Engine::SceneObject::Create("Bench");
    auto* pools = Engine::SceneObject::Create("Pools", root)->AddComponent<Kelvo::MonoPoolMgr>();
    pools->templateList = {MonoR::MapTile, MonoR::MapFog};
    Engine::SceneObject::Create("ResDesign", root)->AddComponent<ResDesign>()->SetTables(run.tables);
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

// A built board whose items have all appeared.
Engine::SceneObject* BuiltBoard(Run& run) {
    Engine::SceneObject* root = BoardScene(run);
    ResDesign::Ins->MapMajorLoad();
    GMapMap::Ins->Build();
    for (int i = 0; i < 30; ++i)
        Engine::Step(kFrame);
    return root;
}

// One frame first: the start queue is walked for every component destroyed before it has started.
void TearDown(Engine::SceneObject* root) {
    Engine::Step(kFrame);
    Engine::DestroyImmediate(root);
}

void CheckBoard(benchmark::State& state) {
    GMapMap* map = GMapMap::Ins.Get();
    const size_t items = map ? map->items.Size() : 0, free = map ? map->empties.Size() : 0;
    if (items != 2000 || free != kFreeCells)
        state.SkipWithError(fmt::format("the board holds {} items and {} free cells", items, free).c_str());
}

void BM_MapBuild(benchmark::State& state) {
    Run& run = TheRun();
    for (auto _ : state) {
        state.PauseTiming();
        Engine::SceneObject* root = BoardScene(run);
        ResDesign::Ins->MapMajorLoad();
        state.ResumeTiming();
        GMapMap::Ins->Build();
        state.PauseTiming();
        CheckBoard(state);
        TearDown(root);
        state.ResumeTiming();
    }
}

// The same 2,250 tiles and 2,000 items made from templates without any game component.
void BM_BaselineInstantiate(benchmark::State& state) {
    Run& run = TheRun();
    for (auto _ : state) {
        state.PauseTiming();
        auto* root = Engine::SceneObject::Create("Bench");
        state.ResumeTiming();
        for (const DMapIsland& island : run.tables.XlsMap.Islands) {
            auto* parent = Engine::SceneObject::Create(island.id, root);
            for (const DMapTile& tile : island.tiles) {
                Engine::SceneObject* o = Engine::Instantiate(kPlainTile, parent);
                o->SetName(GMapGrid::KeyOf(tile.mark));
                o->GetTransform()->SetPosition({tile.position.x, tile.position.y, 0});
            }
        }
        auto* items = Engine::SceneObject::Create("Items", root);
        for (const Placed& p : run.items) {
            Engine::SceneObject* o = Engine::Instantiate(Content::Moject::kMoj, items);
            o->GetTransform()->SetPosition(p.position);
            o->FindChild(Content::Moject::kIconName)
                ->GetComponent<Engine::SpriteRenderer>()
                ->SetSpriteName(p.id);
        }
        state.PauseTiming();
        TearDown(root);
        state.ResumeTiming();
    }
}

void BM_RestingFrame(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = BuiltBoard(run);
    CheckBoard(state);
    for (auto _ : state)
        Engine::Step(kFrame);
    Engine::DestroyImmediate(root);
}

// The same 4,250 pictures as plain sprites.
void BM_BaselineSpritesFrame(benchmark::State& state) {
    Run& run = TheRun();
    auto* root = Engine::SceneObject::Create("Bench");
    for (const DMapIsland& island : run.tables.XlsMap.Islands)
        for (const DMapTile& tile : island.tiles) {
            auto* o = Engine::SceneObject::Create("tile", root);
            o->GetTransform()->SetPosition({tile.position.x, tile.position.y, 0});
            o->AddComponent<Engine::SpriteRenderer>()->SetSpriteName(Content::Map::kTileGrass);
        }
    for (const Placed& p : run.items) {
        auto* o = Engine::SceneObject::Create(p.id, root);
        o->GetTransform()->SetPosition(p.position);
        o->AddComponent<Engine::SpriteRenderer>()->SetSpriteName(p.id);
    }
    Engine::Step(kFrame);
    for (auto _ : state)
        Engine::Step(kFrame);
    Engine::DestroyImmediate(root);
}

std::vector<Goods*> BoardItems() {
    std::vector<Goods*> out;
    for (const auto& entry : GMapMap::Ins->items)
        if (Goods* g = entry.second.Get()) out.push_back(g);
    return out;
}

void BM_SetOrderInMap(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = BuiltBoard(run);
    CheckBoard(state);
    const std::vector<Goods*> items = BoardItems();
    GWoldGameSortOrder& sort = *GWoldGameSortOrder::Ins.Get();
    for (auto _ : state)
        for (Goods* g : items)
            sort.SetOrderInMap(g);
    Engine::DestroyImmediate(root);
}

// The resting rule written straight onto each icon.
void BM_BaselineSetLayerAndOrder(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = BuiltBoard(run);
    CheckBoard(state);
    std::vector<Engine::SpriteRenderer*> icons;
    for (Goods* g : BoardItems())
        icons.push_back(g->Icon());
    for (auto _ : state)
        for (Engine::SpriteRenderer* icon : icons) {
            icon->SetSortingLayerID(Engine::SortingLayer::Goods);
            icon->SetSortingOrder(1000 - static_cast<int>(icon->GetTransform()->Position().y * 10));
        }
    Engine::DestroyImmediate(root);
}

void BM_ItemsSave(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = BuiltBoard(run);
    CheckBoard(state);
    for (auto _ : state)
        GMapMap::Ins->ItemsSave();
    if (OwnMapMajor::Ins().Island.MapGoods.Size() != run.items.size())
        state.SkipWithError("items went missing");
    Engine::DestroyImmediate(root);
}

// The same save objects written into a fresh JSON map.
void BM_BaselineJsonMap(benchmark::State& state) {
    Run& run = TheRun();
    for (auto _ : state) {
        Engine::OrderedMap<std::string, Json> map;
        for (const Placed& p : run.items)
            map.Put(p.key, Json{{Goods::KeyDataId, p.id}});
        benchmark::DoNotOptimize(map.Size());
    }
}

} // namespace

BENCHMARK(BM_MapBuild)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BaselineInstantiate)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RestingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSpritesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetOrderInMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSetLayerAndOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemsSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineJsonMap)->Unit(benchmark::kMicrosecond);
