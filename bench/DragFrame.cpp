// A frame of a drag on the board built from a big save (2,000 items, 250 free cells, every cell a
// diamond tile collider): Engine::Step with one pointer move of the held item (the item follows, the
// trigger rides with it, its contacts change, the drop is judged again with its group search, the
// marker recolours), beside a frame of the same board and layer with no finger down.
#include "Content/Moject/EffectTemplates.h"
#include "Content/Scenes/DragTargeting.h"
#include "Engine/Core/Screen.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Touch/GFocusTrigger.h"
#include "Scripts/Game/Touch/GTouchMoject.h"
#include "bench/BuiltBoard.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Tidewold;
using namespace BenchBoard;

constexpr int kScreenW = 720, kScreenH = 1280;

struct DragBoard {
    Engine::SceneObject* root = nullptr;
    Engine::Camera* camera = nullptr;

    DragBoard() {
        Run& run = TheRun();
        Content::Moject::RegisterEffectTemplates();
        Engine::Screen::Set(kScreenW, kScreenH);
        root = BuiltBoard(run);
        auto* rules = Engine::SceneObject::Create("Rules", root);
        rules->AddComponent<Kelvo::SoundMgr>();
        rules->AddComponent<GWoldGameMatch>();
        auto* cam = Engine::SceneObject::Create("Camera", root);
        camera = cam->AddComponent<Engine::Camera>();
        camera->IsMainCamera = true;
        camera->OrthographicSize = 5.f;
        cam->AddComponent<Engine::Physics2DRaycaster>();
        {
            Engine::BuildScope scope;
            Content::Scenes::BuildDragTargeting();
        }
        // Over the middle of the board.
        const Engine::Vector3 centre = GMapMap::Ins->grids.Find(GMapGrid::KeyOf({25, 22}))->Get()->Position();
        cam->GetTransform()->SetPosition({centre.x, centre.y, -10});
        Engine::Step(kFrame);
    }
    ~DragBoard() {
        Engine::Input::InjectPointerUp(0, Screen({0, 0, 0}));
        TearDown(root);
    }
    Engine::Vector2 Screen(Engine::Vector3 world) const {
        const Engine::Vector3 s = camera->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Engine::Vector3 CellPos(int x, int y) const {
        return GMapMap::Ins->grids.Find(GMapGrid::KeyOf({x, y}))->Get()->Position();
    }
};

void BM_DragFrame(benchmark::State& state) {
    DragBoard b;
    CheckBoard(state);
    // Lift the item standing at the middle cell, then carry it to and fro along a row of cells.
    Goods* held = nullptr;
    for (int x = 24; x < 30 && !held; ++x)
        if (const Engine::Ref<Goods>* g = GMapMap::Ins->items.Find(GMapGrid::KeyOf({x, 22}))) held = g->Get();
    if (!held) {
        state.SkipWithError("no item near the middle of the board");
        return;
    }
    const Engine::Vector3 at = held->Position() + Engine::Vector3{0, 0.25f, 0};
    Engine::Input::InjectPointerDown(0, b.Screen(at));
    Engine::Step(kFrame);
    Engine::Input::InjectPointerMove(0, b.Screen(at) + Engine::Vector2{20, 0});
    Engine::Step(kFrame);
    if (GTouchMoject::Ins.focus.Get() != held || !GFocusTrigger::Ins->mFollow) {
        state.SkipWithError("the item was not lifted");
        return;
    }
    const Engine::Vector3 left = b.CellPos(22, 22), right = b.CellPos(28, 22);
    int i = 0;
    for (auto _ : state) {
        // Forty frames from one end to the other and back: each move crosses part of a cell.
        const float f = float(i % 80 < 40 ? i % 40 : 40 - i % 40) / 40.f;
        Engine::Input::InjectPointerMove(0, b.Screen(left + (right - left) * f + Engine::Vector3{0, 0.25f, 0}));
        Engine::Step(kFrame);
        ++i;
    }
}

// Baseline: the same board and drag layer, nothing held.
void BM_IdleFrame(benchmark::State& state) {
    DragBoard b;
    CheckBoard(state);
    for (auto _ : state)
        Engine::Step(kFrame);
}

} // namespace

BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
