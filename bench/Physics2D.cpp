// Trigger contacts and point picks on a board of static tile colliders, beside a walk of every
// collider doing the same test in the same run; and the same with the tiles as diamonds and the
// drag layer's small trigger, beside the boxes.
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/Render/Camera.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

using namespace Engine;

constexpr float kTileW = 1.28f, kTileH = 0.64f;

// N tile colliders in rows under a board and a row parent (tiles sit two levels deep, as on the board),
// a camera with a collider raycaster, and one small drag trigger.
struct Board {
    explicit Board(int n, bool trigger = true, bool diamonds = false) {
        Log::SetQuiet(true);
        Init({});
        auto* cam = SceneObject::Create("cam");
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        Camera = cam->AddComponent<Engine::Camera>();
        Camera->IsMainCamera = true;
        Caster = cam->AddComponent<Physics2DRaycaster>();
        Columns = int(std::ceil(std::sqrt(double(n) * kTileH / kTileW)));
        auto* board = SceneObject::Create("board");
        SceneObject* row = nullptr;
        for (int i = 0; i < n; ++i) {
            int x = i % Columns, y = i / Columns;
            if (x == 0) {
                row = SceneObject::Create("row", board);
                row->GetTransform()->SetLocalPosition({0, y * kTileH, 0});
            }
            auto* tile = SceneObject::Create("tile", row);
            tile->GetTransform()->SetLocalPosition({x * kTileW, 0, 0});
            auto* c = tile->AddComponent<BoxCollider2D>();
            c->SetSize({kTileW, kTileH});
            if (diamonds) c->Shape = BoxCollider2D::ShapeKind::Diamond;
        }
        Rows = (n + Columns - 1) / Columns;
        if (trigger) {
            auto* drag = SceneObject::Create("drag");
            auto* c = drag->AddComponent<BoxCollider2D>();
            // The drag layer's trigger is a small box at the item's anchor point.
            c->SetSize(diamonds ? Vector2{0.1f, 0.1f} : Vector2{0.64f, 0.64f});
            c->SetIsTrigger(true);
            Drag = drag->GetTransform();
        }
        World = &Loop::Get().GetService<Physics2DWorld>();
        World->StepContacts();
    }
    ~Board() { Shutdown(); }
    // A point that walks over the board, a new place every call.
    Vector3 Next() {
        ++m_Step;
        return {float(m_Step * 7 % Columns) * kTileW + 0.3f, float(m_Step * 3 % Rows) * kTileH + 0.2f, 0};
    }

    Engine::Camera* Camera = nullptr;
    Physics2DRaycaster* Caster = nullptr;
    Physics2DWorld* World = nullptr;
    Transform* Drag = nullptr;
    int Columns = 1, Rows = 1;

private:
    int m_Step = 0;
};

void Args(benchmark::internal::Benchmark* b) {
    b->Arg(600)->Arg(4250)->Arg(20000)->Unit(benchmark::kMicrosecond);
}

// One fixed step's contacts with the drag trigger moved to a new place.
void TriggerSteps(benchmark::State& state, bool diamonds) {
    Board b(int(state.range(0)), true, diamonds);
    for (auto _ : state) {
        b.Drag->SetPosition(b.Next());
        b.World->StepContacts();
    }
}
void BM_TriggerStep(benchmark::State& state) {
    TriggerSteps(state, false);
}

// Baseline: the same trigger tested against every collider's bounds.
void BM_TriggerStepWalk(benchmark::State& state) {
    Board b(int(state.range(0)));
    auto* trigger = b.Drag->GetObject()->GetComponent<BoxCollider2D>();
    for (auto _ : state) {
        b.Drag->SetPosition(b.Next());
        Rect t = trigger->WorldBounds();
        int hits = 0;
        for (BoxCollider2D* c : b.World->Colliders())
            if (c != trigger && c->WorldBounds().Overlaps(t)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
}

// A resting board with no trigger at all.
void BM_RestingStep(benchmark::State& state) {
    Board b(int(state.range(0)), false);
    for (auto _ : state)
        b.World->StepContacts();
}

// A pick at a screen point through the camera's raycaster.
void Picks(benchmark::State& state, bool diamonds) {
    Board b(int(state.range(0)), false, diamonds);
    std::vector<RaycastResult> hits;
    for (auto _ : state) {
        Vector3 s = b.Camera->WorldToScreenPoint(b.Next());
        hits.clear();
        b.Caster->Raycast({s.x, s.y}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
}
void BM_PointPick(benchmark::State& state) {
    Picks(state, false);
}

// Baseline: the same point tested against every collider.
void BM_PointPickWalk(benchmark::State& state) {
    Board b(int(state.range(0)), false);
    for (auto _ : state) {
        Vector3 s = b.Camera->WorldToScreenPoint(b.Next());
        Vector2 p = b.Camera->ScreenToWorldPoint({s.x, s.y, 0}).XY();
        int hits = 0;
        for (BoxCollider2D* c : b.World->Colliders())
            if (c->RaycastTarget && c->IsActiveAndEnabled() && c->OverlapPoint(p)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
}

// The drag layer's board: diamond tiles, a 0.1 x 0.1 trigger; beside BM_TriggerStep on boxes.
void BM_TriggerStepDiamonds(benchmark::State& state) {
    TriggerSteps(state, true);
}

// A pick on diamond tiles; beside BM_PointPick on boxes.
void BM_PointPickDiamonds(benchmark::State& state) {
    Picks(state, true);
}

} // namespace

BENCHMARK(BM_TriggerStep)->Apply(Args);
BENCHMARK(BM_TriggerStepWalk)->Apply(Args);
BENCHMARK(BM_RestingStep)->Apply(Args);
BENCHMARK(BM_PointPick)->Apply(Args);
BENCHMARK(BM_PointPickWalk)->Apply(Args);
BENCHMARK(BM_TriggerStepDiamonds)->Apply(Args);
BENCHMARK(BM_PointPickDiamonds)->Apply(Args);
