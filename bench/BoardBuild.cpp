// The board built from a big save, on a full 50 x 45 grid (every cell a tile, all islands open) with
// 2,000 one-cell items of five chains (250 free cells): the build, one resting frame, the resting
// sort of every item and the item save, each beside what it is made of at the least.
#include "bench/BuiltBoard.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Templates.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;

// The plain copy of a board tile: its two pictures and its animator, no tile component.
constexpr const char* kPlainTile = "BenchPlainTile";

// Gives a bare tile the same kinds of parts to instantiate, so BM_BaselineInstantiate can price
// the objects alone. It must run before the first Instantiate of kPlainTile, which finds the
// template by this name.
void RegisterPlainTile() {
    Engine::Templates::Register(kPlainTile, [](Engine::SceneObject& o) {
        auto* hint = o.AddComponent<Engine::SpriteRenderer>();
        hint->SetSpriteName(Content::Map::kTileHint);
        hint->SetSortingOrder(1);
        // The hint and the animator are attached but switched off: a tile pays for making them,
        // while the grass is its one enabled picture.
        hint->SetEnabled(false);
        o.AddComponent<Engine::SpriteRenderer>()->SetSpriteName(Content::Map::kTileGrass);
        o.AddComponent<Engine::Animator>()->SetEnabled(false);
    });
}

// Times GMapMap::Build alone. Each iteration needs a new scene, since Build fills a board that the
// previous iteration has torn down.
void BM_MapBuild(benchmark::State& state) {
    Run& run = TheRun();
    for (auto _ : state) {
        state.PauseTiming();
        Engine::SceneObject* root = BoardScene(run);
        // Scene and map data are made ready off the clock and before Build.
        ResDesign::Ins->MapMajorLoad();
        state.ResumeTiming();
        GMapMap::Ins->Build();
        state.PauseTiming();
        // The check reads the standing board, so it comes before the teardown, and off the clock.
        CheckBoard(state);
        TearDown(root);
        // The clock has to run again before the iteration ends, because the library expects a
        // running timer when the loop finishes.
        state.ResumeTiming();
    }
}

// The same 2,250 tiles and 2,000 items made from templates without any game component.
void BM_BaselineInstantiate(benchmark::State& state) {
    Run& run = TheRun();
    RegisterPlainTile();
    for (auto _ : state) {
        state.PauseTiming();
        auto* root = Engine::SceneObject::Create("Bench");
        state.ResumeTiming();
        for (const DMapIsland& island : run.tables.XlsMap.Islands) {
            // One parent object per island, so these objects are part of the measured cost too.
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
            // The picture sits on a child of the item template, so the lookup by name is timed for
            // each item.
            o->FindChild(Content::Moject::kIconName)
                ->GetComponent<Engine::SpriteRenderer>()
                ->SetSpriteName(p.id);
        }
        state.PauseTiming();
        TearDown(root);
        state.ResumeTiming();
    }
}

// The board is built once, outside the loop; an iteration is a single step of kFrame with nothing
// thrown, added or removed by the bench.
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
    // One untimed frame first, so that what new objects do only in their first frame stays out of
    // the measurement.
    Engine::Step(kFrame);
    for (auto _ : state)
        Engine::Step(kFrame);
    Engine::DestroyImmediate(root);
}

// Entries whose reference gives null are left out, so callers use the pointers unchecked. They are
// raw pointers: use them only while the board stands.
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
    // Collected before the loop, so that walking the map is not timed as sorting.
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
            // A lower y gives a higher order: y = 2.37 gives 1000 - 23 = 977, y = -1.25 gives 1000
            // + 12 = 1012. The cast drops the fraction towards zero, so icons less than 0.1 apart
            // can share an order.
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
    // Compared once after the loop, off the clock; a different count turns the result into an
    // error.
    if (OwnMapMajor::Ins().Island.MapGoods.Size() != run.items.size())
        state.SkipWithError("items went missing");
    Engine::DestroyImmediate(root);
}

// The same save objects written into a fresh JSON map.
void BM_BaselineJsonMap(benchmark::State& state) {
    Run& run = TheRun();
    for (auto _ : state) {
        // Declared inside the loop, so making, filling and freeing the map are all timed.
        Engine::OrderedMap<std::string, Json> map;
        for (const Placed& p : run.items)
            map.Put(p.key, Json{{Goods::KeyDataId, p.id}});
        // Using the size keeps the optimizer from dropping the work as unused.
        benchmark::DoNotOptimize(map.Size());
    }
}

} // namespace

// A fixed count bounds the untimed scene building and teardown, which is repeated in every
// iteration. The benches that build once before their loop let the library choose the count.
BENCHMARK(BM_MapBuild)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BaselineInstantiate)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_RestingFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSpritesFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SetOrderInMap)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSetLayerAndOrder)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ItemsSave)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineJsonMap)->Unit(benchmark::kMicrosecond);
