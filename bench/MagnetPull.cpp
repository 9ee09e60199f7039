// The hold-to-magnet pull on the board built from a big save (2,000 items, 250 free cells) where a
// quarter of the items, 500 spread over the board, are equal: collecting them and the free cells,
// sorting, cutting, pairing and starting the throws, beside the stable sort of the same cell list
// alone.
#include "Content/Active/ActiveTemplates.h"
#include "Engine/Core/Clock.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Active/AtvMagnetMgr.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Touch/GTouchMoject.h"
#include "bench/BuiltBoard.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;

constexpr const char* kEqual = "EP_A1";
constexpr size_t kEqualCount = 500;

// The run's save with every fourth item made equal, and a board built from it with the magnet
// manager and the effect's pool.
struct MagnetBoard {
    Engine::SceneObject* root = nullptr;
    Goods* held = nullptr;

    MagnetBoard() {
        Run& run = TheRun();
        static bool prepared = false;
        if (!prepared) {
            Content::Active::RegisterActiveTemplates();
            auto& goods = OwnMapMajor::Ins().Island.MapGoods;
            for (size_t i = 0; i < run.items.size(); i += run.items.size() / kEqualCount)
                goods.Put(run.items[i].key, Json{{Goods::KeyDataId, kEqual}});
            OwnMapMajor::Ins().Profile.Level = AtvMagnetMgr::OpenLevel;
            prepared = true;
        }
        root = BuiltBoard(run);
        {
            // The effect's pool, and the app that returns the effect to it later.
            Engine::BuildScope scope;
            auto* effects = Engine::SceneObject::Create("Effects", root);
            effects->AddComponent<Kelvo::MonoPoolMgr>()->templateList = {MonoR::Magnet};
            effects->AddComponent<Kelvo::GameApp>();
        }
        Engine::SceneObject::Create("AtvMagnet", root)->AddComponent<AtvMagnetMgr>();
        OwnMapMajor::Ins().Active.Magnet = 1 << 30;
        // The equal item nearest the middle of the board's order.
        const auto& items = GMapMap::Ins->items;
        for (size_t i = items.Size() / 2; i < items.Size() && !held; ++i)
            if (Goods* g = items.EntryAt(i).second.Get(); g && g->Data().id == kEqual) held = g;
    }
    ~MagnetBoard() { TearDown(root); }

    size_t EqualCount() const {
        size_t n = 0;
        for (const auto& [key, g] : GMapMap::Ins->items)
            if (g && g->Data().id == kEqual) ++n;
        return n;
    }

    // The touch layer holding the item, pressed long enough ago and not moved.
    void Hold() const {
        GTouchMoject& touch = GTouchMoject::Ins;
        touch.focus = held;
        touch.isTapHangTip = false;
        touch.isFirstTapMove = false;
        GWoldTouch::TouchData d;
        d.target = held->GetObject();
        d.time = Kelvo::DateSys::CurrentTimeMillis() - 2 * GTouchMoject::HangMillis;
        touch.data = d;
    }
};

void BM_MagnetPull500(benchmark::State& state) {
    MagnetBoard board;
    CheckBoard(state);
    if (!board.held || board.EqualCount() != kEqualCount)
        state.SkipWithError(fmt::format("the board holds {} equal items", board.EqualCount()).c_str());
    // Where every equal item stood, to put the board back after each pull.
    std::vector<std::pair<Engine::Ref<Goods>, std::string>> before;
    for (const auto& [key, g] : GMapMap::Ins->items)
        if (g && g->Data().id == kEqual && g.Get() != board.held) before.emplace_back(g, key);
    size_t moved = 0;
    for (auto _ : state) {
        state.PauseTiming();
        board.Hold();
        state.ResumeTiming();
        GTouchMoject::Ins.OnTapHangValid();
        state.PauseTiming();
        if (GTouchMoject::Ins.focus) state.SkipWithError("the hold did not fire");
        moved = 0;
        // Each moved item goes back to its cell, free again since the pull filled only free cells.
        for (const auto& [g, key] : before)
            if (g && g->Coord() != key) {
                ++moved;
                GWoldGameAR::ItemInMapChangeByTapHang(g.Get(), key);
            }
        for (int i = 0; i < 40; ++i)
            Engine::Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["moved"] = static_cast<double>(moved);
    CheckBoard(state);
}

// The same cell list as the pull makes (the equal items' cells, then the free ones), sorted alone.
void BM_BaselineStableSortOfTheCells(benchmark::State& state) {
    MagnetBoard board;
    CheckBoard(state);
    board.Hold();
    std::vector<GMapTile*> tiles;
    for (const auto& [key, g] : GMapMap::Ins->items)
        if (g && g->Data().id == kEqual && g.Get() != board.held) tiles.push_back(g->Tile());
    for (const auto& [key, unused] : GMapMap::Ins->empties)
        tiles.push_back(GMapMap::Ins->grids.At(key).Get());
    const GTouchMoject& touch = GTouchMoject::Ins;
    std::vector<GMapTile*> sorted;
    for (auto _ : state) {
        sorted = tiles;
        std::stable_sort(sorted.begin(), sorted.end(), [&touch](const GMapTile* a, const GMapTile* b) {
            return touch.CompareByTiles(a, b) < 0;
        });
        benchmark::DoNotOptimize(sorted.front());
    }
    GTouchMoject::Ins.focus.Reset();
}

} // namespace

BENCHMARK(BM_MagnetPull500)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineStableSortOfTheCells)->Unit(benchmark::kMicrosecond);
