// The merge rule on the board built from a big save (2,000 items, 250 free cells): the group search
// over 1,000 connected equal items beside a plain flood fill of a bool grid, merges of 3 and 13 items
// beside building their results alone, and a frame with 50 items wiggling and 13 merge exits beside
// the board at rest.
#include "Content/Moject/EffectTemplates.h"
#include "Design/Utility/ResFunc.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Moject/Component/GsEleMerge.h"
#include "bench/BoardKit.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;
using Cell = Engine::Vector2Int;
using Status = GsEleMerge::MergeStatus;

const char* const kRow = "EP_A1";
constexpr Cell kCentre{25, 22};
// Rows 0..19 of the 50-wide grid: 1,000 cells.
constexpr int kGroupRows = 20;

// The built board with the merge rule, the sound manager and the merge bursts' pools.
Engine::SceneObject* MergeBoard(Run& run) {
    Content::Moject::RegisterEffectTemplates();
    Engine::SceneObject* root = BuiltBoard(run);
    auto* rules = Engine::SceneObject::Create("Rules", root);
    rules->AddComponent<Kelvo::SoundMgr>();
    rules->AddComponent<GWoldGameMatch>();
    Kelvo::MonoPoolMgr* pools = Kelvo::MonoPoolMgr::Ins.Get();
    for (const char* key : {MonoR::VFxMerge31, MonoR::VFxMerge52}) {
        Engine::SceneObject* holder = Engine::SceneObject::Create(key, pools->GetObject());
        holder->SetActive(false);
        auto pool = std::make_shared<Kelvo::MonoPoolItem>();
        pool->Init(key, holder);
        pools->items.Put(key, pool);
    }
    Engine::Step(kFrame);
    return root;
}

Goods* PutRow(const std::string& key) {
    Clear(key);
    return GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, RowOf(kRow), key);
}

// Walks frames until the merge exits are over and their items gone.
void Settle() {
    for (int i = 0; i < 24; ++i)
        Engine::Step(kFrame);
}

void BM_GetMatchTile1000(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = MergeBoard(run);
    for (int y = 0; y < kGroupRows; ++y)
        for (int x = 0; x < kW; ++x)
            PutRow(GMapGrid::KeyOf({x, y}));
    // The row above is left free, so that no saved item of the row joins the group.
    for (int x = 0; x < kW; ++x)
        Clear(GMapGrid::KeyOf({x, kGroupRows}));
    Settle();
    std::vector<std::string> list;
    for (auto _ : state) {
        list.clear();
        GWoldGameMatch::GetMatchTile({kW / 2, kGroupRows / 2}, list);
        benchmark::DoNotOptimize(list.data());
    }
    if (list.size() != static_cast<size_t>(kW * kGroupRows))
        state.SkipWithError(fmt::format("the group holds {} cells", list.size()).c_str());
    TearDown(root);
}

// The same depth-first walk over a bool grid of the same 1,000 cells, with cell indexes for keys.
void BM_BaselineFloodFill1000(benchmark::State& state) {
    std::vector<char> equal(static_cast<size_t>(kW * kH), 0);
    for (int i = 0; i < kW * kGroupRows; ++i)
        equal[static_cast<size_t>(i)] = 1;
    constexpr std::array<Cell, 4> sides{Cell{1, 0}, Cell{-1, 0}, Cell{0, 1}, Cell{0, -1}};
    std::vector<char> seen(equal.size());
    std::vector<int> list;
    struct Frame {
        Cell cell;
        int side;
    };
    std::vector<Frame> stack;
    const Cell start{kW / 2, kGroupRows / 2};
    for (auto _ : state) {
        std::fill(seen.begin(), seen.end(), 0);
        list.clear();
        seen[static_cast<size_t>(start.y * kW + start.x)] = 1;
        list.push_back(start.y * kW + start.x);
        stack.assign(1, {start, 0});
        while (!stack.empty()) {
            Frame& top = stack.back();
            if (top.side == 4) {
                stack.pop_back();
                continue;
            }
            const Cell next = top.cell + sides[static_cast<size_t>(top.side++)];
            if (next.x < 0 || next.y < 0 || next.x >= kW || next.y >= kH) continue;
            const size_t i = static_cast<size_t>(next.y * kW + next.x);
            if (!equal[i] || seen[i]) continue;
            seen[i] = 1;
            list.push_back(static_cast<int>(i));
            stack.push_back({next, 0});
        }
        benchmark::DoNotOptimize(list.data());
    }
    if (list.size() != static_cast<size_t>(kW * kGroupRows)) state.SkipWithError("the fill is not whole");
}

// The group's cells: a row of n - 1 cells from the centre.
std::vector<std::string> GroupCells(int n) {
    std::vector<std::string> keys;
    for (int i = 0; i < n - 1; ++i)
        keys.push_back(GMapGrid::KeyOf(kCentre + Cell{i - 6, 0}));
    return keys;
}

void BM_Merge(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = MergeBoard(run);
    const int n = static_cast<int>(state.range(0));
    const std::vector<std::string> cells = GroupCells(n);
    GWoldGameMatch& match = *GWoldGameMatch::Ins.Get();
    std::vector<std::string> list;
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& key : cells)
            PutRow(key);
        Goods* focus = GWoldGameAR::BuildMoject(Goods::GenBy::Restore, RowOf(kRow));
        list.clear();
        GWoldGameMatch::GetMatchTile(GMapGrid::CoordOfKey(cells.front()), list);
        state.ResumeTiming();
        int toNum = 0;
        if (!match.Quillon(focus, RowOf(kRow), RowOf("EP_A2"), list, toNum)) state.SkipWithError("no merge");
        state.PauseTiming();
        Settle();
        // The results leave, so every round starts from the same board.
        std::vector<std::string> built;
        for (const auto& [key, ref] : GMapMap::Ins->items)
            if (ref && ref->Origin() == Goods::GenBy::Merge) built.push_back(key);
        for (const std::string& key : built)
            Clear(key);
        state.ResumeTiming();
    }
    TearDown(root);
}

// As many results as the merge builds, on the same cells made free, with nothing else.
void BM_BaselineBuildResults(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = MergeBoard(run);
    const int n = static_cast<int>(state.range(0));
    const GWoldGameMatch::Count count = GWoldGameMatch::MergeCount(n, RowOf("EP_A2"));
    const std::vector<std::string> cells = GroupCells(n);
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& key : cells)
            Clear(key);
        Settle();
        state.ResumeTiming();
        for (int i = 0; i < count.results; ++i)
            GWoldGameAR::BuildMojectStay(Goods::GenBy::Merge, RowOf("EP_A2"), cells[static_cast<size_t>(i)]);
    }
    TearDown(root);
}

// 50 items lean towards a neighbour all the time; 13 more are in their exit, started again (on new
// items) before they end.
void BM_FrameWiggleAndExits(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = MergeBoard(run);
    CheckBoard(state);
    std::vector<GsEleMerge*> merging;
    for (const auto& entry : GMapMap::Ins->items) {
        Goods* g = entry.second.Get();
        if (auto* m = g ? g->GetComponent<GsEleMerge>() : nullptr) merging.push_back(m);
        if (merging.size() == 50) break;
    }
    for (GsEleMerge* m : merging)
        m->SetStatus(Status::MergeTipY, m->Item()->GridPos() + Engine::Vector3{1, 0, 0});
    const std::vector<std::string> exits = GroupCells(14);
    int frames = 0;
    for (auto _ : state) {
        if (frames++ % 15 == 0) {
            state.PauseTiming();
            Settle();
            for (const std::string& key : exits) {
                Goods* g = PutRow(key);
                GWoldGameAR::MojTileRemove(g);
                g->GetComponent<GsEleMerge>()->SetStatus(Status::Merged, g->GridPos());
            }
            state.ResumeTiming();
        }
        Engine::Step(kFrame);
    }
    TearDown(root);
}

void BM_BaselineRestingFrame(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = MergeBoard(run);
    CheckBoard(state);
    for (auto _ : state)
        Engine::Step(kFrame);
    TearDown(root);
}

} // namespace

BENCHMARK(BM_GetMatchTile1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineFloodFill1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Merge)->Arg(3)->Arg(13)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_BaselineBuildResults)->Arg(3)->Arg(13)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_FrameWiggleAndExits)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineRestingFrame)->Unit(benchmark::kMicrosecond);
