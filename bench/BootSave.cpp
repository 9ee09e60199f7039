// The game scene's save and start on the full 50 x 45 board with 2,000 items (the sample design with
// the board benches' full grid for its map; the save at level 2 with every island open):
// - the 10 s tick's writing SaveData(false) (the board's ItemsSave, ToData, the tree, encryption and the
//   file's commit) beside OwnMapMajor::Save of the same tree with no board listening, so without the
//   board hook: the save stalls the frame it runs in;
// - the game scene's start (its starts, GWoldAct::OnCreate among them: the file read, the tree, the
//   board build, the camera) beside GMapMap::Build of the same save alone.
// - a full-board frame with 20 trails following thrown items, beside the same frame without trails.
#include "Content/ContentRegistry.h"
#include "Content/Game/TrailTemplates.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/DesignLoader.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SceneRenderer.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/TrailMgr.h"
#include "Scripts/Moject/Goods.h"
#include "bench/BuiltBoard.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace Tidewold;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr int kSceneGame = 2;
// Chains of the sample design with three levels each.
const char* const kSampleChains[] = {"EP_A", "EP_B", "EP_C", "MARK_A", "MARK_B"};

// The sample design on the full grid, and a save of 2,000 of its items on it at level 2. Each bench
// starts an engine of its own.
struct Game {
    DesignTables tables;
    Json save;

    Game() {
        Engine::Log::SetQuiet(true);
        Engine::Init({}); // the design files are found through the engine's assets folder
        std::vector<DesignIssue> issues;
        DesignLoader::LoadAll(tables, issues);
        Engine::Shutdown();
        tables.XlsMap = BenchBoard::FullGrid().XlsMap;
        tables.XlsMap.Islet.id = "Islet";

        std::vector<std::string> cells;
        Json fogs = Json::object();
        for (const DMapIsland& island : tables.XlsMap.Islands) {
            fogs[island.id] = 2;
            for (const DMapTile& tile : island.tiles) cells.push_back(GMapGrid::KeyOf(tile.mark));
        }
        std::mt19937 random(12345);
        std::shuffle(cells.begin(), cells.end(), random);
        cells.erase(cells.begin(), cells.begin() + BenchBoard::kFreeCells);
        Json goods = Json::object();
        for (size_t i = 0; i < cells.size(); ++i)
            goods[cells[i]] = {{Goods::KeyDataId, fmt::format("{}{}", kSampleChains[i % 5], 1 + i / 5 % 3)}};
        save = {{"Profile", {{"Level", 2}, {"Exp", 30}, {"Energy", 100}}},
                {"Island", {{"MapFogs", fogs}, {"MapGoods", goods}}}};
    }

    // A fresh engine with the game's scenes and the save on file.
    void Boot() const {
        Engine::Init({});
        Content::RegisterAll();
        OwnArchive::MapMajorSave(save);
    }

    // Loads the game scene on the save; the scene has woken and its starts wait for the next frame.
    void LoadUnstarted() const {
        Engine::SceneManager::LoadScene(kSceneGame);
        Engine::Step(BenchBoard::kFrame);
        ResDesign::Ins->SetTables(tables);
    }
};

const Game& TheGame() {
    static const Game game;
    return game;
}

bool BoardFull(benchmark::State& state) {
    GMapMap* map = GMapMap::Ins.Get();
    const size_t items = map ? map->items.Size() : 0;
    if (items == 2000) return true;
    state.SkipWithError(fmt::format("the board holds {} items", items).c_str());
    return false;
}

// Started, then past the 120 s upload mark: from here every tick's request writes.
bool StartedGame(benchmark::State& state) {
    const Game& game = TheGame();
    game.Boot();
    game.LoadUnstarted();
    Engine::Step(BenchBoard::kFrame);
    Engine::Step(130.f);
    if (!GWoldAct::Ins || !GWoldAct::Ins->isMapLoaded() || !MonoArchive::Ins) {
        state.SkipWithError("the game scene did not load its board");
        return false;
    }
    return BoardFull(state);
}

void BM_TickSaveData(benchmark::State& state) {
    if (!StartedGame(state)) return;
    for (auto _ : state)
        if (!MonoArchive::Ins->SaveData(false)) {
            state.SkipWithError("the tick's request wrote nothing");
            break;
        }
    Engine::Shutdown();
}

// The tree the game wrote, saved again in an engine with no scene: no board listens, so neither the
// board hook nor the scheduler's gates run.
void BM_TreeSaveWithoutBoard(benchmark::State& state) {
    if (!StartedGame(state)) return;
    MonoArchive::Ins->SaveData(false);
    const std::string written = OwnArchive::MapMajorLoad();
    Engine::Shutdown();
    Engine::Init({});
    OwnArchive::MapMajorSave(Json::parse(written));
    OwnMapMajor::Load();
    if (OwnMapMajor::Ins().Island.MapGoods.Size() != 2000) {
        state.SkipWithError("the tree does not hold the board's items");
    } else {
        for (auto _ : state) OwnMapMajor::Ins().Save();
    }
    Engine::Shutdown();
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The time from the frame's start to its input phase: exactly the scene's starts. The loads between
// are left out, so the CPU column means nothing here: cpu_ms is the starts' own processor time.
void BM_GameSceneStart(benchmark::State& state) {
    const Game& game = TheGame();
    game.Boot();
    Clock::time_point begin{}, end{};
    double cpuBegin = 0, cpuEnd = 0, cpu = 0;
    Engine::AddFrameHook(Engine::FramePhase::FrameStart, [&] {
        begin = Clock::now();
        cpuBegin = ThreadCpuSeconds();
    });
    Engine::AddFrameHook(Engine::FramePhase::Input, [&] {
        end = Clock::now();
        cpuEnd = ThreadCpuSeconds();
    });
    for (auto _ : state) {
        game.LoadUnstarted();
        Clock::time_point announced{};
        const Engine::EventToken token = EvIsland::Ins().OnMapLoaded.Add([&] { announced = Clock::now(); });
        Engine::Step(BenchBoard::kFrame);
        EvIsland::Ins().OnMapLoaded.Remove(token);
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        cpu += cpuEnd - cpuBegin;
        if (!GWoldAct::Ins || !GWoldAct::Ins->isMapLoaded() || !BoardFull(state)) break;
        if (announced < begin || announced > end) {
            state.SkipWithError("the board was not built within the starts");
            break;
        }
    }
    state.counters["cpu_ms"] = benchmark::Counter(cpu * 1000.0 / double(std::max<int64_t>(state.iterations(), 1)));
    Engine::Shutdown();
}

// GMapMap::Build alone on the same tables and save, in a scene of only the services it uses (those of
// the board benches).
void BM_BoardBuildAlone(benchmark::State& state) {
    const Game& game = TheGame();
    Engine::Init({});
    Content::Map::RegisterMapTemplates();
    Content::Moject::RegisterMojectTemplates();
    OwnArchive::MapMajorSave(game.save);
    for (auto _ : state) {
        state.PauseTiming();
        // The tree read again each time, as the game's start reads it.
        OwnMapMajor::Load();
        Engine::SceneObject* root = BenchBoard::BoardScene(game.tables);
        ResDesign::Ins->MapMajorLoad();
        state.ResumeTiming();
        GMapMap::Ins->Build();
        state.PauseTiming();
        const bool full = BoardFull(state);
        BenchBoard::TearDown(root);
        state.ResumeTiming();
        if (!full) break;
    }
    Engine::Shutdown();
}


// ---- trails ----

// A full-board frame (the step and the drawing through the software renderer, the map camera over the
// middle of the board) while items are thrown from the middle cell onto the free cells around it, one
// every third frame, each taken off again after a second: with the trail manager listening, 20 trails
// follow the thrown items; beside the same frames with it switched off. Each iteration times a second
// of frames of each kind, after a second to settle. Counters: trails_ms and plain_ms a frame, ratio =
// trails / plain, trails (the trails out at the end of the timed second).
class TrailFrames {
public:
    static constexpr int kEvery = 3;
    static constexpr int kAlive = 20;
    static constexpr int kSecond = 60;

    explicit TrailFrames(BenchBoard::Run& run) {
        Content::Game::RegisterTrailTemplates();
        Engine::Screen::Set(720, 1280);
        m_Root = BenchBoard::BuiltBoard(run);
        // The game scene's pool of trails; the board benches' pool manager has only the map's pools.
        auto* pools = Kelvo::MonoPoolMgr::Ins.Get();
        Engine::SceneObject* holder = Engine::SceneObject::Create(MonoR::MojTrail, pools->GetObject());
        holder->SetActive(false);
        auto trails = std::make_shared<Kelvo::MonoPoolItem>();
        trails->Init(MonoR::MojTrail, holder);
        pools->items.Put(MonoR::MojTrail, trails);
        m_Mgr = Engine::SceneObject::Create("TrailMgr", m_Root)->AddComponent<TrailMgr>();

        GMapMap& map = *GMapMap::Ins;
        m_From = map.grids.Find(GMapGrid::KeyOf({25, 22}))->Get();
        const Engine::Vector3 centre = m_From->Position();
        auto* cam = Engine::SceneObject::Create("Camera", m_Root);
        cam->GetTransform()->SetPosition({centre.x, centre.y, -10});
        auto* camera = cam->AddComponent<Engine::Camera>();
        camera->IsMainCamera = true;
        camera->OrthographicSize = 5.f;
        // The free cells nearest the middle, enough for every item out at once.
        std::vector<std::pair<float, std::string>> free;
        for (const auto& [key, unused] : map.empties) {
            const Engine::Vector3 p = map.grids.Find(key)->Get()->Position();
            free.emplace_back(Engine::Vector3::Distance(p, centre), key);
        }
        std::sort(free.begin(), free.end());
        for (size_t i = 0; i < free.size() && i < kAlive + 4; ++i)
            m_Cells.push_back(free[i].second);
        m_Target = SDL_CreateRGBSurfaceWithFormat(0, 720, 1280, 32, SDL_PIXELFORMAT_RGBA32);
        m_Renderer = SDL_CreateSoftwareRenderer(m_Target);
    }
    ~TrailFrames() {
        Engine::SceneRenderer::ReleaseRenderer(m_Renderer);
        SDL_DestroyRenderer(m_Renderer);
        SDL_FreeSurface(m_Target);
        BenchBoard::TearDown(m_Root);
    }

    bool Ready(benchmark::State& state) const {
        if (m_Cells.size() < kAlive + 1) {
            state.SkipWithError("too few free cells near the middle of the board");
            return false;
        }
        return true;
    }

    void SetTrails(bool on) { m_Mgr->SetEnabled(on); }

    // Seconds the frames took.
    double Frames(int n) {
        const Clock::time_point begin = Clock::now();
        for (int i = 0; i < n; ++i) {
            if (++m_Frame % kEvery == 0) Throw();
            Engine::Step(BenchBoard::kFrame);
            Engine::SceneRenderer::Draw(m_Renderer);
        }
        return std::chrono::duration<double>(Clock::now() - begin).count();
    }

    int TrailsOut() const {
        int n = 0;
        Engine::SceneObject* o = m_Mgr->GetObject();
        for (int i = 0; i < o->ChildCount(); ++i) n += o->Child(i)->ActiveSelf() ? 1 : 0;
        return n;
    }

private:
    // One more item from the middle; the oldest one out leaves, so that its cell is free again.
    void Throw() {
        if (m_Out.size() > kAlive) {
            if (Goods* old = m_Out.front().Get()) {
                GWoldGameAR::MojTileRemove(old);
                old->DeSpawn();
            }
            m_Out.erase(m_Out.begin());
        }
        GMapMap& map = *GMapMap::Ins;
        for (const std::string& key : m_Cells) {
            if (!map.empties.Contains(key)) continue;
            const DGoodsItem* row = ResFunc::Ins().GoodsById("EP_A1");
            if (Goods* g = row ? GWoldGameAR::BuildMojectArc(Goods::GenBy::Box, *row, key, m_From, "{}") : nullptr)
                m_Out.emplace_back(g);
            return;
        }
    }

    Engine::SceneObject* m_Root = nullptr;
    TrailMgr* m_Mgr = nullptr;
    GMapTile* m_From = nullptr;
    std::vector<std::string> m_Cells;
    std::vector<Engine::Ref<Goods>> m_Out;
    SDL_Surface* m_Target = nullptr;
    SDL_Renderer* m_Renderer = nullptr;
    int64_t m_Frame = 0;
};

void BM_BoardFrameTrails(benchmark::State& state) {
    BenchBoard::Run run;
    double trails = 0, plain = 0, out = 0;
    {
        TrailFrames f(run);
        BenchBoard::CheckBoard(state);
        if (!f.Ready(state)) return;
        for (auto _ : state) {
            f.SetTrails(true);
            f.Frames(TrailFrames::kSecond);
            const double withTrails = f.Frames(TrailFrames::kSecond);
            out += f.TrailsOut();
            f.SetTrails(false);
            f.Frames(TrailFrames::kSecond);
            const double without = f.Frames(TrailFrames::kSecond);
            trails += withTrails;
            plain += without;
            state.SetIterationTime(withTrails / TrailFrames::kSecond);
        }
    }
    const double n = static_cast<double>(state.iterations());
    if (n > 0) {
        state.counters["trails_ms"] = 1e3 * trails / n / TrailFrames::kSecond;
        state.counters["plain_ms"] = 1e3 * plain / n / TrailFrames::kSecond;
        state.counters["ratio"] = plain > 0 ? trails / plain : 0;
        state.counters["trails"] = out / n;
    }
}

} // namespace

BENCHMARK(BM_TickSaveData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeSaveWithoutBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneStart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardBuildAlone)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardFrameTrails)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);
