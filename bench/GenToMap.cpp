// Drops put on the board around the item that yields them, on the board built from a big save (2,000
// items, 250 free cells): six items of six rows beside the six searches for their cells alone.
#include "bench/BuiltBoard.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldGameAR.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;

const GenUtil::GenList kSix = {{"EP_A1", 1}, {"EP_B1", 1}, {"EP_C1", 1},
                               {"MARK_A1", 1}, {"MARK_B1", 1}, {"EP_A2", 1}};

// An item in the middle of the board's order, the same for both figures.
Goods* Trigger() {
    return GMapMap::Ins->items.EntryAt(GMapMap::Ins->items.Size() / 2).second.Get();
}

void BM_GenToMapSix(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = BuiltBoard(run);
    CheckBoard(state);
    Goods* trigger = Trigger();
    std::vector<Engine::Ref<Goods>> thrown;
    const Engine::EventToken token = EvMoject::Ins().OnMojectThrow.Add([&](Goods* g) { thrown.emplace_back(g); });
    for (auto _ : state) {
        if (!GenUtil::Ins().GenToMap(trigger, kSix, false)) state.SkipWithError("the drops did not fit");
        state.PauseTiming();
        if (thrown.size() != kSix.Size()) state.SkipWithError("not every drop was built");
        // Back to the board as it was: the drops go, the frame's end destroys them.
        for (const Engine::Ref<Goods>& g : thrown) {
            if (!g) continue;
            GWoldGameAR::MojTileRemove(g.Get());
            g->DeSpawn();
        }
        thrown.clear();
        Engine::Step(kFrame);
        state.ResumeTiming();
    }
    EvMoject::Ins().OnMojectThrow.Remove(token);
    CheckBoard(state);
    TearDown(root);
}

// The six nearest-cell searches GenToMap makes, without building anything.
void BM_BaselineGridReapGetSix(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = BuiltBoard(run);
    CheckBoard(state);
    const std::string key = Trigger()->Coord();
    for (auto _ : state)
        for (size_t i = 0; i < kSix.Size(); ++i)
            benchmark::DoNotOptimize(GMapGrid::GridReapGet(key, 1).front());
    TearDown(root);
}

} // namespace

BENCHMARK(BM_GenToMapSix)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineGridReapGetSix)->Unit(benchmark::kMicrosecond);
