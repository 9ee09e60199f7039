// Fog on the board built from a big save (the full 50 x 45 grid, 2,000 items): rows 15..44 under fog
// (1,500 cells), Fog4_1 and Fog5_1 in preview with a ghost on every fifth tile, the rest locked, the
// first 40 tiles of row 40 an island of their own. Each beside its baseline in the same run: the fog
// redraw of the preview judge over every island beside the free-cell refresh, the unlock of the
// 40-cell island with the save gated off (a level-1 profile) beside the free-cell refresh, and a frame
// (update and render) of the fogged board beside the same board with every island open.
#include "Content/Map/IslandTemplates.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SceneRenderer.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldGame.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "bench/BoardKit.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;
using Clock = std::chrono::steady_clock;

const char* const kSmall = "Fog10_1";
constexpr int kSmallCells = 40, kSmallRow = 40;
constexpr int kFirstFogRow = 15;
constexpr int kFrames = 60;

bool Fogged(const DMapIsland& d) {
    return d.id == kSmall || d.tiles.front().mark.y >= kFirstFogRow;
}

bool Previewed(const DMapIsland& d) {
    return d.id == "Fog4_1" || d.id == "Fog5_1";
}

// The fixture's design with the small island split off, centres, prices and ghosts; the save marks
// the islands from row 15 on as locked or previewed, or every island open.
void Fog(Run& run, bool fogged) {
    auto& islands = run.tables.XlsMap.Islands;
    if (islands.back().id != kSmall) {
        DMapIsland small;
        small.id = kSmall;
        DMapIsland& last = islands.back();
        auto& tiles = last.tiles;
        for (auto it = tiles.begin(); it != tiles.end() && static_cast<int>(small.tiles.size()) < kSmallCells;) {
            if (it->mark.y != kSmallRow) {
                ++it;
                continue;
            }
            it->island = kSmall;
            small.tiles.push_back(*it);
            it = tiles.erase(it);
        }
        islands.push_back(std::move(small));
        for (DMapIsland& d : islands) {
            d.center = d.tiles[d.tiles.size() / 2].mark;
            d.amount = 20;
            d.level = 1;
            if (!Previewed(d)) continue;
            for (size_t i = 0; i < d.tiles.size(); i += 5)
                d.tiles[i].goods = "EP_A1";
        }
    }
    auto& fogs = OwnMapMajor::Ins().Island;
    fogs.MapFogs.Clear();
    for (const DMapIsland& d : islands) {
        if (!fogged || !Fogged(d))
            fogs.MapFogsUnlock(d.id);
        else if (Previewed(d))
            fogs.MapFogsPreview(d.id);
    }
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

// The fixture's board with the lock panels' and ghosts' pools and the island rules; built.
Engine::SceneObject* FogBoard(Run& run) {
    Engine::SceneObject* root = BoardScene(run);
    for (const char* key : {MonoR::MapLocked, MonoR::MapLockedEP, MonoR::TileHome, MonoR::GTipArrow})
        AddPoolUnchecked(key);
    auto* rules = Engine::SceneObject::Create("Rules", root);
    rules->AddComponent<GWoldGame>();
    rules->AddComponent<MonoArchive>();
    ResDesign::Ins->MapMajorLoad();
    GMapMap::Ins->Build();
    for (int i = 0; i < 30; ++i)
        Engine::Step(kFrame);
    return root;
}

Run& FogRun() {
    static Run* run = [] {
        Run* r = &TheRun();
        Content::Map::RegisterIslandTemplates();
        Engine::Screen::Set(720, 1280);
        OwnProfile::Ins().Level = 1;
        return r;
    }();
    return *run;
}

struct Counts {
    int fogged = 0, previews = 0;
};

Counts Count() {
    Counts c;
    for (const auto& [id, ref] : GMapMap::Ins->islands) {
        GMapIsland* island = ref.Get();
        if (!island || island->IsUnlock()) continue;
        c.fogged += static_cast<int>(island->Data().tiles.size());
        c.previews += island->IsPreview();
    }
    return c;
}

void Report(benchmark::State& state, const Counts& c) {
    state.counters["fogged_cells"] = c.fogged;
    state.counters["previews"] = c.previews;
    state.counters["items"] = static_cast<double>(GMapMap::Ins->items.Size());
    state.counters["free"] = static_cast<double>(GMapMap::Ins->empties.Size());
}

void RedrawAll() {
    for (const auto& [id, ref] : GMapMap::Ins->islands)
        if (GMapIsland* island = ref.Get()) island->FogReBuild(false);
}

void BM_FogRedrawAll(benchmark::State& state) {
    Run& run = FogRun();
    Fog(run, true);
    Engine::SceneObject* root = FogBoard(run);
    const Counts c = Count();
    double redraw = 0, empties = 0;
    for (auto _ : state) {
        Clock::time_point t = Clock::now();
        RedrawAll();
        const double r = Since(t);
        t = Clock::now();
        GMapMap::Ins->EmptiesRefresh();
        empties += Since(t);
        redraw += r;
        state.SetIterationTime(r);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["redraw_ms"] = 1e3 * redraw / n;
    state.counters["empties_ms"] = 1e3 * empties / n;
    state.counters["ratio"] = empties > 0 ? redraw / empties : 0;
    Report(state, c);
    TearDown(root);
}

void BM_FogUnlock40(benchmark::State& state) {
    Run& run = FogRun();
    Fog(run, true);
    double unlock = 0, empties = 0;
    int opened = 0;
    for (auto _ : state) {
        Engine::SceneObject* root = FogBoard(run);
        const Engine::Ref<GMapIsland>* found = GMapMap::Ins->islands.Find(kSmall);
        GMapIsland* island = found ? found->Get() : nullptr;
        if (!island || island->Data().tiles.size() != kSmallCells || OwnProfile::Ins().Level != 1) {
            state.SkipWithError("no locked 40-cell island on a level-1 board");
            TearDown(root);
            return;
        }
        Clock::time_point t = Clock::now();
        GWoldGame::Ins->FogUnlock(island);
        const double u = Since(t);
        opened += island->IsUnlock();
        t = Clock::now();
        GMapMap::Ins->EmptiesRefresh();
        empties += Since(t);
        unlock += u;
        state.SetIterationTime(u);
        Report(state, Count());
        TearDown(root);
        Fog(run, true);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["unlock_ms"] = 1e3 * unlock / n;
    state.counters["empties_ms"] = 1e3 * empties / n;
    state.counters["ratio"] = empties > 0 ? unlock / empties : 0;
    state.counters["opened"] = opened / n;
}

// Seconds of kFrames frames, each an engine step and a draw, with the camera on the fog's edge.
double Frames(Engine::SceneObject* root, SDL_Renderer* r) {
    auto* cam = Engine::SceneObject::Create("Camera", root);
    const Engine::Vector2 at = CellPosition({25, kFirstFogRow + 2});
    cam->GetTransform()->SetPosition({at.x, at.y, -10});
    auto* camera = cam->AddComponent<Engine::Camera>();
    camera->IsMainCamera = true;
    camera->OrthographicSize = 5.f;
    Engine::Step(kFrame);
    Engine::SceneRenderer::Draw(r);
    const Clock::time_point t = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        Engine::Step(kFrame);
        Engine::SceneRenderer::Draw(r);
    }
    return Since(t);
}

void BM_FogFrame(benchmark::State& state) {
    Run& run = FogRun();
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    double fogged = 0, open = 0, quadsFog = 0, quadsOpen = 0;
    Counts c;
    for (auto _ : state) {
        Fog(run, true);
        Engine::SceneObject* root = FogBoard(run);
        c = Count();
        const double f = Frames(root, r);
        quadsFog = Engine::SceneRenderer::LastFrame().Quads;
        TearDown(root);
        Fog(run, false);
        root = FogBoard(run);
        const double o = Frames(root, r);
        quadsOpen = Engine::SceneRenderer::LastFrame().Quads;
        TearDown(root);
        fogged += f;
        open += o;
        state.SetIterationTime(f / kFrames);
    }
    const double n = static_cast<double>(state.iterations()) * kFrames;
    state.counters["fog_ms"] = 1e3 * fogged / n;
    state.counters["open_ms"] = 1e3 * open / n;
    state.counters["ratio"] = open > 0 ? fogged / open : 0;
    state.counters["fog_quads"] = quadsFog;
    state.counters["open_quads"] = quadsOpen;
    state.counters["fogged_cells"] = c.fogged;
    state.counters["previews"] = c.previews;
    Engine::SceneRenderer::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

} // namespace

BENCHMARK(BM_FogRedrawAll)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FogUnlock40)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FogFrame)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
