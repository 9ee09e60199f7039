// Gathering sources on the board built from the big save (2,000 items, 250 free cells). Frames with
// 300 sources on it (100 waiting with their count bars, 100 running jobs of which three have avatars,
// 100 complete with their bubbles), alone and carrying the one-second tick, beside the same board
// with plain mergeable items on those cells; and a merge of 13 that frees cells while 100 bubbles
// show (each runs its open test on the change) beside the same merge with plain items there.
#include "Content/Moject/EffectTemplates.h"
#include "Content/Moject/TipTemplates.h"
#include "Design/Utility/ResFunc.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"
#include "bench/BoardKit.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;
using Cell = Engine::Vector2Int;

const char* const kSource = "GA_A1";
const char* const kPlain = "EP_A1";
constexpr int kEach = 100;
constexpr Cell kCentre{25, 22};

const DesignTables& Tables(Run& run) {
    static const DesignTables tables = [&] {
        DesignTables t = run.tables;
        DGoodsItem row;
        row.index = static_cast<int>(t.XlsGoods.Goods.size());
        row.id = kSource;
        row.icon = kSource;
        row.Template = Content::Moject::kMoj;
        row.type = DGoodsType::GA;
        row.grade = "A";
        row.level = 1;
        t.XlsGoods.Goods.push_back(row);
        DGAItem use;
        use.Type = 1;
        use.Time = 600;
        use.Energy = 3;
        use.GensX = {{kPlain, {1, 1}}};
        t.XlsGen.GA1 = {use, use};
        t.XlsShare.Accelerate = {{1, 1}, {5, 3}, {10, 6}};
        return t;
    }();
    return tables;
}

// Unlike the shared AddPool: always a new pool, over one already there or with no template.
void AddPoolUnchecked(const char* key) {
    Kelvo::MonoPoolMgr* pools = Kelvo::MonoPoolMgr::Ins.Get();
    Engine::SceneObject* holder = Engine::SceneObject::Create(key, pools->GetObject());
    holder->SetActive(false);
    auto pool = std::make_shared<Kelvo::MonoPoolItem>();
    pool->Init(key, holder);
    pools->items.Put(key, pool);
}

// The save state of the i-th source: waiting, running for long, or complete.
Json SourceState(int i) {
    const int kind = i / kEach;
    if (kind == 0) return Json{{"Status", 0}, {"Remain", 2}};
    if (kind == 1) return Json{{"Status", 1}, {"Remain", 2}, {"Timer", Kelvo::DateSys::CurrentTimeSeconds() + 100000}};
    return Json{{"Status", 2}, {"Remain", 2}};
}

// The built board with the worker pool (three avatars), the tips' pools, the merge rule, and on
// `count` cells away from the merge row either sources (kinds of SourceState from `firstKind` on)
// or plain items.
Engine::SceneObject* GatherBoard(Run& run, bool sources, int count, int firstKind) {
    Content::Moject::RegisterEffectTemplates();
    Content::Moject::RegisterTipTemplates();
    Engine::SceneObject* root = BoardScene(Tables(run));
    auto* rules = Engine::SceneObject::Create("Rules", root);
    rules->AddComponent<Kelvo::SoundMgr>();
    rules->AddComponent<GWoldGameMatch>();
    for (const char* key : {MonoR::VFxMerge31, MonoR::VFxMerge52, MonoR::GTipTimerWorker, MonoR::GTipGACountMap,
                            MonoR::GTipHoverRwd})
        AddPoolUnchecked(key);
    // The tips' parents, as in the game scene.
    auto* tranObj = Engine::SceneObject::Create("GWoldTran", root);
    auto* tran = tranObj->AddComponent<GWoldTran>();
    tran->TipCanvasWorld = Engine::SceneObject::Create("TipCanvasWorld", tranObj);
    tran->TipWorldWorld = Engine::SceneObject::Create("TipWorldWorld", tranObj);
    tran->TipCvsTop = Engine::SceneObject::Create("TipCvsTop", tranObj);
    auto* pool = Engine::SceneObject::Create("Workers", root);
    auto* workers = pool->AddComponent<GWoldWorker>();
    for (int i = 0; i < 3; ++i) {
        auto* avatar = Engine::SceneObject::Create("Worker", pool);
        workers->gTipWorkers.emplace_back(avatar->AddComponent<GTipWorker>());
        avatar->SetActive(false);
    }
    OwnProfile::Ins().Worker = 3;
    workers->OnCreate();
    ResDesign::Ins->MapMajorLoad();
    GMapMap::Ins->Build();
    for (int i = 0; i < 30; ++i)
        Engine::Step(kFrame);

    std::vector<std::string> keys;
    for (const auto& [key, ref] : GMapMap::Ins->items) {
        const Cell c = GMapGrid::CoordOfKey(key);
        if (ref && (c.y < kCentre.y - 2 || c.y > kCentre.y + 2)) keys.push_back(key);
        if (static_cast<int>(keys.size()) == count) break;
    }
    for (int i = 0; i < static_cast<int>(keys.size()); ++i) {
        Clear(keys[static_cast<size_t>(i)]);
        Json state = SourceState(i + firstKind * kEach);
        state[Goods::KeyDataId] = sources ? kSource : kPlain;
        GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, RowOf(sources ? kSource : kPlain),
                                     keys[static_cast<size_t>(i)], sources ? state : Json::object());
    }
    for (int i = 0; i < 30; ++i)
        Engine::Step(kFrame);
    return root;
}

// The sources in the states asked for: how many wait, run (and of those, with an avatar) and are
// complete with their bubble shown.
std::string Census() {
    int wait = 0, running = 0, avatars = 0, complete = 0;
    std::vector<const Goods*> seen;
    for (const auto& [key, ref] : GMapMap::Ins->items) {
        auto* ga = dynamic_cast<GsGather*>(ref.Get());
        if (!ga) continue;
        switch (ga->m_Status) {
        case GsGather::GsStatus::Wait: wait += ga->GACount() ? 1 : 0; break;
        case GsGather::GsStatus::Gathering:
            ++running;
            avatars += ga->Timer()->TipWorker() ? 1 : 0;
            break;
        case GsGather::GsStatus::Complete: complete += ga->HoverAward() ? 1 : 0; break;
        }
    }
    return fmt::format("{} waiting with a bar, {} running ({} with avatars), {} complete with a bubble", wait,
                       running, avatars, complete);
}

void Expect(benchmark::State& state, const std::string& want) {
    if (const std::string got = Census(); got != want) state.SkipWithError(got.c_str());
}

void Frames(benchmark::State& state, bool sources, bool tick) {
    Run& run = TheRun();
    Engine::SceneObject* root = GatherBoard(run, sources, 3 * kEach, 0);
    CheckBoard(state);
    Expect(state, sources ? "100 waiting with a bar, 100 running (3 with avatars), 100 complete with a bubble"
                          : "0 waiting with a bar, 0 running (0 with avatars), 0 complete with a bubble");
    for (auto _ : state) {
        if (tick) Kelvo::EvDate::Ins().On1SecondPassed.Raise();
        Engine::Step(kFrame);
    }
    TearDown(root);
}

void BM_FrameWithGatherSources(benchmark::State& state) { Frames(state, true, false); }
void BM_BaselineFramePlainItems(benchmark::State& state) { Frames(state, false, false); }
void BM_TickFrameWithGatherSources(benchmark::State& state) { Frames(state, true, true); }
void BM_BaselineTickFramePlainItems(benchmark::State& state) { Frames(state, false, true); }

// The merge row: 12 cells from the centre, and the item dropped on them.
void Merges(benchmark::State& state, bool bubbles) {
    Run& run = TheRun();
    Engine::SceneObject* root = GatherBoard(run, bubbles, kEach, 2);
    CheckBoard(state);
    Expect(state, fmt::format("0 waiting with a bar, 0 running (0 with avatars), {} complete with a bubble",
                              bubbles ? kEach : 0));
    std::vector<std::string> cells;
    for (int i = 0; i < 12; ++i)
        cells.push_back(GMapGrid::KeyOf(kCentre + Cell{i - 6, 0}));
    GWoldGameMatch& match = *GWoldGameMatch::Ins.Get();
    std::vector<std::string> list;
    for (auto _ : state) {
        state.PauseTiming();
        for (const std::string& key : cells) {
            Clear(key);
            GWoldGameAR::BuildMojectStay(Goods::GenBy::Restore, RowOf(kPlain), key);
        }
        Goods* focus = GWoldGameAR::BuildMoject(Goods::GenBy::Restore, RowOf(kPlain));
        list.clear();
        GWoldGameMatch::GetMatchTile(GMapGrid::CoordOfKey(cells.front()), list);
        state.ResumeTiming();
        int toNum = 0;
        if (!match.Quillon(focus, RowOf(kPlain), RowOf("EP_A2"), list, toNum)) state.SkipWithError("no merge");
        state.PauseTiming();
        for (int i = 0; i < 24; ++i)
            Engine::Step(kFrame);
        std::vector<std::string> built;
        for (const auto& [key, ref] : GMapMap::Ins->items)
            if (ref && ref->Origin() == Goods::GenBy::Merge) built.push_back(key);
        for (const std::string& key : built)
            Clear(key);
        state.ResumeTiming();
    }
    TearDown(root);
}

void BM_MergeWithBubbles(benchmark::State& state) { Merges(state, true); }
void BM_BaselineMergeNoBubbles(benchmark::State& state) { Merges(state, false); }

} // namespace

BENCHMARK(BM_FrameWithGatherSources)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineFramePlainItems)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFrameWithGatherSources)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineTickFramePlainItems)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MergeWithBubbles)->Unit(benchmark::kMicrosecond)->Iterations(200);
BENCHMARK(BM_BaselineMergeNoBubbles)->Unit(benchmark::kMicrosecond)->Iterations(200);
