// What a frame costs per sprite renderer that is nowhere near the camera: the fixed cost of having things
// in the scene. Renderers sit two levels down (board, row, item) as on the board. The moving cases
// shift the board every frame, so every world matrix under it is recomputed. Baseline in the same
// run: the frame of a scene with the camera alone; per renderer = (frame - empty frame) / renderers.
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

namespace {

constexpr int kW = 720, kH = 1280;
constexpr int kPerRow = 50;

Engine::SceneObject* BuildScene(int renderers) {
    auto* cam = Engine::SceneObject::Create("Camera");
    cam->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<Engine::Camera>();
    c->IsMainCamera = true;
    c->OrthographicSize = 6.4f;
    if (renderers == 0) return nullptr;
    auto tex = Engine::Texture::Create(64, 64);
    SDL_FillRect(tex->Surface(), nullptr, 0xFFFFFFFFu);
    auto sprite = Engine::Sprite::Create("p", tex, Engine::Rect(0, 0, 64, 64));
    auto* board = Engine::SceneObject::Create("board");
    board->GetTransform()->SetLocalPosition({1000, 1000, 0});
    Engine::SceneObject* row = nullptr;
    for (int i = 0; i < renderers; ++i) {
        if (i % kPerRow == 0) {
            row = Engine::SceneObject::Create("row", board);
            row->GetTransform()->SetLocalPosition({0, static_cast<float>(i / kPerRow), 0});
        }
        auto* o = Engine::SceneObject::Create("item", row);
        o->GetTransform()->SetLocalPosition({static_cast<float>(i % kPerRow), 0, 0});
        auto* r = o->AddComponent<Engine::SpriteRenderer>();
        r->SetSprite(sprite);
        r->SetSortingLayerName("Goods");
        r->SetSortingOrder(i % 100);
    }
    return board;
}

void RunFrames(benchmark::State& state, int renderers, bool moving) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    Engine::SceneObject* board = BuildScene(renderers);
    Engine::Step(1.f / 60.f);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    Engine::SceneRenderer::Draw(r);
    float x = 1000;
    for (auto _ : state) {
        if (moving && board) board->GetTransform()->SetLocalPosition({x += 0.01f, 1000, 0});
        Engine::SceneRenderer::Draw(r);
        SDL_RenderFlush(r);
    }
    state.counters["quads"] = Engine::SceneRenderer::LastFrame().Quads;
    state.counters["renderers"] = renderers;
    Engine::SceneRenderer::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    Engine::Shutdown();
}

void BM_EmptyScene(benchmark::State& state) {
    RunFrames(state, 0, false);
}

void BM_OffScreenStill(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)), false);
}

void BM_OffScreenMoving(benchmark::State& state) {
    RunFrames(state, static_cast<int>(state.range(0)), true);
}

} // namespace

BENCHMARK(BM_EmptyScene)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OffScreenStill)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OffScreenMoving)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
