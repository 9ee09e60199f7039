// The game scene's save and start on the full 50 x 45 board with 2,000 items (the sample design with
// the board benches' full grid for its map; the save at level 2 with every island open):
// - the 10 s tick's writing SaveData(false) (the board's ItemsSave, ToData, the tree, encryption and the
//   file's commit) beside OwnMapMajor::Save of the same tree with no board listening, so without the
//   board hook: the save stalls the frame it runs in;
// - the game scene's start (its starts, GWoldAct::OnCreate among them: the file read, the tree, the
//   board build, the camera) beside GMapMap::Build of the same save alone.
#include "Content/ContentRegistry.h"
#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/DesignLoader.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/Model/OwnArchive.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Game/Archive/MonoArchive.h"
#include "Scripts/Game/GWoldAct.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"
#include "bench/BuiltBoard.h"

#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <ctime>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using Json = nlohmann::ordered_json;
using Clock = std::chrono::steady_clock;

constexpr int kSceneGame = 2;
// Chains of the sample design with three levels each.
const char* const kSampleChains[] = {"EP_A", "EP_B", "EP_C", "MARK_A", "MARK_B"};

// The board benches' scene of the services the board build uses, on these tables; nothing built yet.
Engine::SceneObject* BoardOnly(const DesignTables& tables) {
    Engine::BuildScope scope;
    auto* root = Engine::SceneObject::Create("Bench");
    auto* pools = Engine::SceneObject::Create("Pools", root)->AddComponent<Kelvo::MonoPoolMgr>();
    pools->templateList = {MonoR::MapTile, MonoR::MapFog};
    Engine::SceneObject::Create("ResDesign", root)->AddComponent<ResDesign>()->SetTables(tables);
    Content::Moject::FillResEMerge(*Engine::SceneObject::Create("ResEMerge", root)->AddComponent<ResEMerge>());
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
        Engine::Step(BenchBoard::kFrame);
        state.SetIterationTime(std::chrono::duration<double>(end - begin).count());
        cpu += cpuEnd - cpuBegin;
        if (!GWoldAct::Ins || !GWoldAct::Ins->isMapLoaded() || !BoardFull(state)) break;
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
    OwnMapMajor::Load();
    for (auto _ : state) {
        state.PauseTiming();
        Engine::SceneObject* root = BoardOnly(game.tables);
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

} // namespace

BENCHMARK(BM_TickSaveData)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TreeSaveWithoutBoard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameSceneStart)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoardBuildAlone)->Unit(benchmark::kMillisecond);
