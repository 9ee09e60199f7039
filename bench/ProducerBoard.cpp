// Producers on the board built from the big save (2,000 items, 250 free cells), each beside its
// baseline in the same run:
// - frames, alone and carrying the one-second tick, with 300 producers (100 cooling crops with their
//   effects, 100 mines on four cells each, half of them running jobs, 100 boxes with their glows),
//   beside the same board with plain mergeable items on those cells (four on a mine's block);
// - one tap collecting 200 products (the walk over the items, the removals, the flights started)
//   beside a walk over the items that only counts the products;
// - the render of the producer board with the camera over the crops, with their effects and with the
//   effects taken off.
#include "Content/GUI/AwardTemplates.h"
#include "Content/Game/FuncTipTemplates.h"
#include "Content/Moject/CropTemplates.h"
#include "Content/Moject/EffectTemplates.h"
#include "Content/Moject/TipTemplates.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SceneRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/GUI/GWoldUINpcMade.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/Component/GsEleMaxVFX.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsBox.h"
#include "Scripts/Moject/GsCropCereal.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsMine.h"
#include "bench/BoardKit.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace Tidewold;
using namespace BenchBoard;
using Cell = Engine::Vector2Int;
using Clock = std::chrono::steady_clock;

const char* const kCrop = "MARK_X1";
const char* const kMine = "RE_A1";
const char* const kBox = "BOX_X1";
const char* const kProduct = "PRODUCT_X1";
const char* const kPlain = "EP_A1";
constexpr int kEach = 100;
constexpr int kProducts = 200;
// A job that does not end while the bench runs.
constexpr int64_t kFarOff = 100000;
// The crops stand on the cells nearest this point, all in the view of the widest game camera.
constexpr Cell kCropCentre{25, 30};
constexpr float kOrtho = 7.6f;
constexpr int kScreenW = 720, kScreenH = 1280;

void AddRow(DesignTables& t, const char* id, DGoodsType type, const char* grade, const char* templ) {
    DGoodsItem row;
    row.index = static_cast<int>(t.XlsGoods.Goods.size());
    row.id = id;
    row.icon = id;
    row.Template = templ;
    row.type = type;
    row.grade = grade;
    row.level = 1;
    t.XlsGoods.Goods.push_back(row);
}

// The big board's tables with a crop, a mine, a box and a product, each top level, and their rows.
const DesignTables& Tables(Run& run) {
    static const DesignTables tables = [&] {
        DesignTables t = run.tables;
        AddRow(t, kCrop, DGoodsType::MARK, "X", Content::Moject::kMoj);
        AddRow(t, kMine, DGoodsType::RE, "A", Content::Moject::kMojFour);
        AddRow(t, kBox, DGoodsType::BOX, "X", Content::Moject::kMoj);
        AddRow(t, kProduct, DGoodsType::PRODUCT, "X", Content::Moject::kMoj);
        DReapItem reap;
        reap.GoodsId = kCrop;
        reap.CoolDown = "CropCoolDown";
        reap.Withered = "CropWithered";
        reap.Time = 120;
        reap.Limit = 3;
        reap.Exp = 2;
        reap.GenX = {{kProduct, {1, 2}}};
        reap.GenLast = {kProduct, {1, 1}};
        reap.LastEnergy = 5;
        reap.LastTime = 60;
        reap.LastExp = 5;
        t.XlsGoods.CropReaps = {reap};
        DMiningItem mining;
        mining.Type = 1;
        mining.Level = 1;
        mining.Loop = 2;
        mining.Capacity = 3;
        mining.Energy = 4;
        mining.Exp = 3;
        mining.GenX = {kPlain, {1, 2}};
        t.XlsGoods.Mining1 = t.XlsGoods.Mining2 = {mining};
        t.XlsGoods.MineBuild1 = t.XlsGoods.MineBuild2 = {DMineBuild{1, 1, 600}};
        t.XlsGen.Box = {{kBox, {{kPlain, {2, 3}}}}};
        t.AssetShare.particles.Put(GsCropReap::Mark1, "FxMark1");
        t.AssetShare.particles.Put(GsCropReap::Mark2, "FxMark2");
        return t;
    }();
    return tables;
}

// Where the producers stand: mines on 2x2 blocks in rows 0..7 (anchors on odd columns), boxes on
// rows 10 and 12, crops on the cells nearest kCropCentre; products on rows 16, 18, 20 and 22.
struct Layout {
    std::vector<Cell> mines, boxes, crops, products;
};

const Layout& Cells() {
    static const Layout layout = [] {
        Layout l;
        for (int y = 0; y < 8; y += 2)
            for (int x = 1; x < BenchBoard::kW; x += 2)
                l.mines.push_back({x, y});
        for (int y : {10, 12})
            for (int x = 0; x < BenchBoard::kW; ++x)
                l.boxes.push_back({x, y});
        for (int y : {16, 18, 20, 22})
            for (int x = 0; x < BenchBoard::kW; ++x)
                l.products.push_back({x, y});
        std::vector<Cell> near;
        for (int y = 26; y < BenchBoard::kH; ++y)
            for (int x = 0; x < BenchBoard::kW; ++x)
                near.push_back({x, y});
        const Engine::Vector2 centre = CellPosition(kCropCentre);
        std::stable_sort(near.begin(), near.end(), [&](Cell a, Cell b) {
            const Engine::Vector2 pa = CellPosition(a) - centre, pb = CellPosition(b) - centre;
            return pa.x * pa.x + pa.y * pa.y < pb.x * pb.x + pb.y * pb.y;
        });
        l.crops.assign(near.begin(), near.begin() + kEach);
        return l;
    }();
    return layout;
}

// The built board with the game's services for producers: the worker pool (three avatars), the
// tips' and glows' pools and their parents, the merge rule.
Engine::SceneObject* ProducerScene(Run& run) {
    Content::Moject::RegisterEffectTemplates();
    Content::Moject::RegisterTipTemplates();
    Content::Game::RegisterFuncTipTemplates();
    Content::Moject::RegisterCropTemplates();
    Content::GUI::RegisterAwardTemplates();
    Engine::SceneObject* root = BoardScene(Tables(run));
    auto* rules = Engine::SceneObject::Create("Rules", root);
    rules->AddComponent<Kelvo::SoundMgr>();
    rules->AddComponent<GWoldGameMatch>();
    for (const char* key : {MonoR::VFxMerge31, MonoR::VFxMerge52, MonoR::GTipTimerWorker, MonoR::GTipGACountMap,
                            MonoR::GTipHoverRwd, MonoR::GoodsMaxCrystalVFx, MonoR::GoodsMaxMagicVFx, MonoR::GTipRwdUI})
        AddPool(key);
    auto* tranObj = Engine::SceneObject::Create("GWoldTran", root);
    auto* tran = tranObj->AddComponent<GWoldTran>();
    tran->TipCanvasWorld = Engine::SceneObject::Create("TipCanvasWorld", tranObj);
    tran->TipWorldWorld = Engine::SceneObject::Create("TipWorldWorld", tranObj);
    tran->TipCvsTop = Engine::SceneObject::Create("TipCvsTop", tranObj);
    // The order button the collected products fly to.
    Engine::SceneObject::Create("Orders", tranObj)->AddComponent<GWoldUINpcMade>();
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
    Steps(30);
    return root;
}

// The producer board, or with `producers` false the same cells holding plain items.
Engine::SceneObject* ProducerBoard(Run& run, bool producers) {
    Engine::SceneObject* root = ProducerScene(run);
    const Layout& l = Cells();
    const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
    for (size_t i = 0; i < l.mines.size(); ++i) {
        const auto block = GMapGrid::GridFourGet(l.mines[i]);
        for (Cell c : block)
            Clear(GMapGrid::KeyOf(c));
        if (!producers) {
            for (Cell c : block)
                Put(GMapGrid::KeyOf(c), kPlain);
            continue;
        }
        const Json state = i % 2 ? Json{{"Status", 1}, {"Remain", 3}, {"Timer", now + kFarOff}}
                                 : Json{{"Status", 0}, {"Remain", 3}};
        Put(GMapGrid::KeyOf(l.mines[i]), kMine, state);
    }
    for (Cell c : l.boxes)
        Put(GMapGrid::KeyOf(c), producers ? kBox : kPlain);
    for (Cell c : l.crops)
        Put(GMapGrid::KeyOf(c), producers ? kCrop : kPlain,
            producers ? Json{{"Status", 1}, {"Remain", 2}, {"Timer", now + kFarOff}} : Json::object());
    Steps(30);
    return root;
}

struct Census {
    int crops = 0, effects = 0, mines = 0, running = 0, boxes = 0, glows = 0, items = 0;
};

Census Count() {
    Census c;
    c.items = static_cast<int>(GMapMap::Ins->items.Size());
    std::set<const Goods*> seen;
    for (const auto& [key, ref] : GMapMap::Ins->items) {
        Goods* g = ref.Get();
        if (!g || !seen.insert(g).second) continue;
        if (auto* crop = dynamic_cast<GsCropReap*>(g); crop && crop->Data().id == kCrop) {
            c.crops += crop->Status == GsCropReap::GsStatus::CoolDown;
            c.effects += crop->reapGFx ? 1 : 0;
        } else if (auto* mine = dynamic_cast<GsMine*>(g)) {
            ++c.mines;
            c.running += mine->Status == GsMine::GsStatus::GADoing;
        } else if (dynamic_cast<GsBox*>(g) && g->Data().id == kBox) {
            ++c.boxes;
            c.glows += g->GetObject()->GetComponentInChildren<GsEleMaxVFX>(true) ? 1 : 0;
        }
    }
    return c;
}

void Report(benchmark::State& state, const Census& c) {
    state.counters["cooling_crops"] = c.crops;
    state.counters["crop_effects"] = c.effects;
    state.counters["mines"] = c.mines;
    state.counters["mines_running"] = c.running;
    state.counters["boxes"] = c.boxes;
    state.counters["box_glows"] = c.glows;
}

void Expect(benchmark::State& state, bool producers, const Census& c) {
    const bool ok = producers ? c.crops == kEach && c.mines == kEach && c.running == kEach / 2 && c.boxes == kEach
                              : c.crops == 0 && c.mines == 0 && c.boxes == 0;
    if (!ok)
        state.SkipWithError(fmt::format("{} cooling crops, {} mines ({} running), {} boxes", c.crops, c.mines,
                                        c.running, c.boxes)
                                .c_str());
}

void Frames(benchmark::State& state, bool producers, bool tick) {
    Run& run = TheRun();
    Engine::SceneObject* root = ProducerBoard(run, producers);
    const Census c = Count();
    Expect(state, producers, c);
    for (auto _ : state) {
        if (tick) Kelvo::EvDate::Ins().On1SecondPassed.Raise();
        Engine::Step(kFrame);
    }
    Report(state, c);
    state.counters["items"] = c.items;
    TearDown(root);
}

void BM_FrameWithProducers(benchmark::State& state) { Frames(state, true, false); }
void BM_BaselineFramePlainItems(benchmark::State& state) { Frames(state, false, false); }
void BM_TickFrameWithProducers(benchmark::State& state) { Frames(state, true, true); }
void BM_BaselineTickFramePlainItems(benchmark::State& state) { Frames(state, false, true); }

// The fly-outs on their way (active copies under the top tip parent).
int FlightsUnderway() {
    int n = 0;
    if (GWoldTran* tran = GWoldTran::Ins.Get(); tran && tran->TipCvsTop)
        for (Engine::SceneObject* child : tran->TipCvsTop->Children())
            n += child->ActiveSelf() ? 1 : 0;
    return n;
}

// 200 products on their rows, each iteration: the tap on one that collects them all, or the walk
// that only counts them. The products are put back untimed.
void Products(benchmark::State& state, bool collect) {
    Run& run = TheRun();
    Engine::SceneObject* root = ProducerScene(run);
    const Layout& l = Cells();
    const std::string first = GMapGrid::KeyOf(l.products.front());
    int counted = 0, collected = 0, flights = 0;
    for (auto _ : state) {
        state.PauseTiming();
        for (Cell c : l.products)
            Put(GMapGrid::KeyOf(c), kProduct);
        Steps(2);
        auto* tapped = dynamic_cast<GsCropCereal*>(ItemAt(first));
        state.ResumeTiming();
        if (collect) {
            tapped->OnTapClick();
        } else {
            int n = 0;
            for (const auto& [key, ref] : GMapMap::Ins->items)
                n += dynamic_cast<GsCropCereal*>(ref.Get()) ? 1 : 0;
            benchmark::DoNotOptimize(n);
            counted = n;
        }
        state.PauseTiming();
        int left = 0;
        for (Cell c : l.products)
            left += dynamic_cast<GsCropCereal*>(ItemAt(GMapGrid::KeyOf(c))) ? 1 : 0;
        collected = kProducts - left;
        flights = FlightsUnderway();
        // The flights end and go back to their pool.
        Steps(60);
        state.ResumeTiming();
    }
    if (collect ? collected != kProducts || flights != kProducts : counted != kProducts)
        state.SkipWithError(fmt::format("{} collected, {} flights, {} counted", collected, flights, counted).c_str());
    state.counters["products"] = collect ? collected : counted;
    state.counters["flights"] = flights;
    TearDown(root);
}

void BM_CollectProducts(benchmark::State& state) { Products(state, true); }
void BM_BaselineCountProducts(benchmark::State& state) { Products(state, false); }

// The render of the producer board at the widest game camera over the crops; each frame an engine
// step (untimed) and a draw. Without effects, the crops' effects are taken off first.
void Render(benchmark::State& state, bool effects) {
    Run& run = TheRun();
    Engine::SceneObject* root = ProducerBoard(run, true);
    if (!effects) {
        for (const auto& [key, ref] : GMapMap::Ins->items)
            if (auto* crop = dynamic_cast<GsCropReap*>(ref.Get()); crop && crop->reapGFx) {
                Engine::Destroy(crop->reapGFx.Get());
                crop->reapGFx = nullptr;
            }
        Steps(1);
    }
    auto* cam = Engine::SceneObject::Create("Camera", root);
    const Engine::Vector2 at = CellPosition(kCropCentre);
    cam->GetTransform()->SetPosition({at.x, at.y, -10});
    auto* camera = cam->AddComponent<Engine::Camera>();
    camera->IsMainCamera = true;
    camera->OrthographicSize = kOrtho;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kScreenW, kScreenH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    Engine::Step(kFrame);
    Engine::SceneRenderer::Draw(r);
    const Census c = Count();
    Expect(state, true, c);
    for (auto _ : state) {
        Engine::Step(kFrame);
        const Clock::time_point t = Clock::now();
        Engine::SceneRenderer::Draw(r);
        state.SetIterationTime(Since(t));
    }
    Report(state, c);
    state.counters["quads"] = Engine::SceneRenderer::LastFrame().Quads;
    state.counters["draw_calls"] = Engine::SceneRenderer::LastFrame().DrawCalls;
    Engine::SceneRenderer::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    TearDown(root);
}

void BM_RenderWithCropEffects(benchmark::State& state) { Render(state, true); }
void BM_BaselineRenderNoCropEffects(benchmark::State& state) { Render(state, false); }

} // namespace

BENCHMARK(BM_FrameWithProducers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineFramePlainItems)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TickFrameWithProducers)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineTickFramePlainItems)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CollectProducts)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_BaselineCountProducts)->Unit(benchmark::kMicrosecond)->Iterations(50);
BENCHMARK(BM_RenderWithCropEffects)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
BENCHMARK(BM_BaselineRenderNoCropEffects)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(60);
