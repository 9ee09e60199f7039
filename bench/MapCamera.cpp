// The map camera on the board built from a big save (2,000 items, 250 free cells): a frame in which a
// held item sits in the top-right screen margin, so the camera scrolls, glides, and the item and the
// drag trigger ride with it, beside an idle frame of the same scene with nothing pressed.
#include "Content/Scenes/DragTargeting.h"
#include "Engine/Input/Input.h"
#include "Engine/Core/Screen.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameMatch.h"
#include "Scripts/Game/Touch/GTouchMoject.h"
#include "bench/BuiltBoard.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Tidewold;
using namespace BenchBoard;

// Room for the scroll: the board's background is not drawn here, so the map's size is set.
constexpr Engine::Vector2 kMapHalf{60, 40};
constexpr Engine::Vector3 kStart{0, 0, -10};
// Frames of scrolling before the camera goes back to the start, well before it meets the map's edge.
constexpr int kScrollFrames = 240;

Engine::SceneObject* CameraBoard(Run& run) {
    Engine::SceneObject* root = BuiltBoard(run);
    {
        Engine::BuildScope scope;
        auto* camObj = Engine::SceneObject::Create("Main Camera", root);
        camObj->GetTransform()->SetPosition(kStart);
        auto* cam = camObj->AddComponent<Engine::Camera>();
        cam->IsMainCamera = true;
        cam->OrthographicSize = GWoldCamera::orthoMin;
        camObj->AddComponent<Engine::Physics2DRaycaster>();
        camObj->AddComponent<GWoldCamera>();
        Engine::SceneObject::Create("Rules", root)->AddComponent<GWoldGameMatch>();
    }
    Content::Scenes::BuildDragTargeting();
    GMapGrid::MapSizeHalf = kMapHalf;
    Engine::Step(kFrame);
    return root;
}

void Recentre() {
    GWoldCamera* rig = GWoldCamera::Ins.Get();
    rig->SetTarget(kStart);
    rig->Camera()->GetTransform()->SetPosition(kStart);
}

// The item nearest the middle of the view, pressed, lifted and carried into the top-right margin.
bool HoldInCorner() {
    Engine::Camera* cam = GWoldCamera::Ins->Camera();
    const Engine::Vector2 middle{Engine::Screen::Width() / 2.f, Engine::Screen::Height() / 2.f};
    const Engine::Vector3 world = cam->ScreenToWorldPoint({middle.x, middle.y, 10});
    Goods* nearest = nullptr;
    float best = 1e9f;
    for (const auto& entry : GMapMap::Ins->items) {
        Goods* g = entry.second.Get();
        if (!g || !g->CanMove()) continue;
        const Engine::Vector3 d = g->Position() - world;
        const float dist = d.x * d.x + d.y * d.y;
        if (dist < best) best = dist, nearest = g;
    }
    if (!nearest) return false;
    const Engine::Vector3 at = cam->WorldToScreenPoint(nearest->Position() + Engine::Vector3{0, 0.25f, 0});
    Engine::Input::InjectPointerDown(0, {at.x, at.y});
    Engine::Step(kFrame);
    Engine::Input::InjectPointerMove(0, {at.x + 20, at.y});
    Engine::Step(kFrame);
    Engine::Input::InjectPointerMove(0, {Engine::Screen::Width() - 20.f, Engine::Screen::Height() - 20.f});
    Engine::Step(kFrame);
    return GTouchMoject::Ins.focus && GWoldCamera::Ins->boundFlag;
}

void BM_EdgeScrollFrame(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = CameraBoard(run);
    CheckBoard(state);
    if (!HoldInCorner()) state.SkipWithError("the held item does not scroll the camera");
    int frames = 0;
    for (auto _ : state) {
        if (++frames % kScrollFrames == 0) {
            state.PauseTiming();
            Recentre();
            state.ResumeTiming();
        }
        Engine::Step(kFrame);
    }
    const Engine::Vector2 corner{Engine::Screen::Width() - 20.f, Engine::Screen::Height() - 20.f};
    Engine::Input::InjectPointerUp(0, corner);
    TearDown(root);
}

void BM_BaselineIdleFrame(benchmark::State& state) {
    Run& run = TheRun();
    Engine::SceneObject* root = CameraBoard(run);
    CheckBoard(state);
    for (auto _ : state)
        Engine::Step(kFrame);
    TearDown(root);
}

} // namespace

BENCHMARK(BM_EdgeScrollFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineIdleFrame)->Unit(benchmark::kMicrosecond);
