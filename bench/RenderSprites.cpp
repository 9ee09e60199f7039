// Drawing 2,000 board sprites from 5 textures through SDL's software renderer on a 720 x 1280 frame:
// frames per second and draw calls per frame. Baseline: the same quads as plain SDL_RenderCopy calls.
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SceneRenderer.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"

#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// Times the same 2,000 pseudo-random quads drawn through the engine and through bare SDL.
// BuildScene turns Placements into engine objects and RunFrames times their draws, while PlainSdl
// takes the same placements, sorts them by the engine's key and copies them itself. The comparison
// holds only while both sides agree on the placements, the 100 pixels per unit scale and the draw
// order. The engine must be up before a scene is built, and whatever hangs on an SDL renderer is
// released before that renderer is destroyed.
constexpr int kSprites = 2000;
constexpr int kTextures = 5;
constexpr int kW = 720, kH = 1280;

// The caller owns the surface and must free it.
SDL_Surface* Picture(int i) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    // Red rises and blue falls with i: picture 0 is (0, 120, 250) and picture 4 is (200, 120, 90).
    // From i = 6 on the red value would pass 255 and wrap in the cast.
    SDL_FillRect(
        s, nullptr,
        SDL_MapRGBA(s->format, static_cast<uint8_t>(50 * i), 120, static_cast<uint8_t>(250 - 40 * i), 255));
    return s;
}

struct Placement {
    float X, Y;
    int Tex;
};

// The seed is fixed, so each call returns the same list; the engine scene and PlainSdl call it
// separately and rely on that.
std::vector<Placement> Placements() {
    std::vector<Placement> out;
    uint32_t seed = 12345;
    auto next = [&] {
        seed = seed * 1664525u + 1013904223u;
        // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays
        // below 1 and X falls in [-3.6, 3.6), Y in [-6.4, 6.4).
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < kSprites; ++i)
        out.push_back({next() * 7.2f - 3.6f, next() * 12.8f - 6.4f, i % kTextures});
    return out;
}

// atlas: the five pictures share one atlas page; otherwise each has a texture of its own.
std::vector<Engine::SpritePtr> BuildScene(bool atlas) {
    auto* cam = Engine::SceneObject::Create("Camera");
    cam->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* c = cam->AddComponent<Engine::Camera>();
    c->IsMainCamera = true;
    // The placements span 12.8 units of height, twice this value, and PlainSdl::Frame uses the
    // same 6.4; change them together.
    c->OrthographicSize = 6.4f;
    std::vector<Engine::SpritePtr> sprites;
    for (int i = 0; i < kTextures; ++i) {
        SDL_Surface* s = Picture(i);
        if (atlas) {
            auto region = Engine::GetService<Engine::TextureAtlas>().Add(s);
            sprites.push_back(Engine::Sprite::Create("p", region.Tex, region.Pixels));
        } else {
            sprites.push_back(
                Engine::Sprite::Create("p", Engine::Texture::FromSurface(s), Engine::Rect(0, 0, 64, 64)));
        }
        SDL_FreeSurface(s);
    }
    for (const auto& p : Placements()) {
        auto* o = Engine::SceneObject::Create("item");
        o->GetTransform()->SetLocalPosition({p.X, p.Y, 0});
        auto* r = o->AddComponent<Engine::SpriteRenderer>();
        r->SetSprite(sprites[static_cast<size_t>(p.Tex)]);
        // The cast cuts Y to tenths: Y = 2.35 gives 977 and Y = -1.25 gives 1012. SortPlaces
        // repeats this key for the plain SDL side.
        r->SetSortingLayerName("Goods");
        // The board's resting order: lower on screen draws on top.
        r->SetSortingOrder(1000 - static_cast<int>(p.Y * 10));
    }
    return sprites;
}

void RunFrames(benchmark::State& state, bool atlas) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    BuildScene(atlas);
    Engine::Step(1.f / 60.f);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    // One draw before the loop keeps first-frame work out of the timing.
    Engine::SceneRenderer::Draw(r);
    for (auto _ : state) {
        Engine::SceneRenderer::Draw(r);
        // SDL queues render commands; the flush makes the rasterising happen inside the timed
        // loop.
        SDL_RenderFlush(r);
    }
    // These figures describe the last frame drawn, not a sum over the iterations.
    auto stats = Engine::SceneRenderer::LastFrame();
    // The value 1 is multiplied by the iterations and divided by the elapsed time, which gives
    // frames per second.
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["draw_calls"] = stats.DrawCalls;
    state.counters["batches"] = stats.Batches;
    state.counters["quads"] = stats.Quads;
    // The order matters: the engine lets go of the renderer while it still exists, and the surface
    // goes last because the software renderer draws into it.
    Engine::SceneRenderer::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    Engine::Shutdown();
}

void BM_Sprites5Textures(benchmark::State& state) {
    RunFrames(state, false);
}

void BM_Sprites5InOneAtlas(benchmark::State& state) {
    RunFrames(state, true);
}

// The same picture drawn straight through SDL: what the renderer costs without the engine.
struct PlainSdl {
    // Owned here and destroyed in the destructor; the pointers in Pictures are borrowed from this
    // list.
    std::vector<SDL_Texture*> Textures;
    // Per picture: the texture it is cut from and where (the whole texture when w is 0).
    std::vector<std::pair<SDL_Texture*, SDL_Rect>> Pictures;
    // Filled before either constructor body runs, so SortPlaces has the list to work on.
    std::vector<Placement> Places = Placements();

    // Each picture a texture of its own.
    explicit PlainSdl(SDL_Renderer* r) {
        for (int i = 0; i < kTextures; ++i) {
            SDL_Surface* s = Picture(i);
            Textures.push_back(SDL_CreateTextureFromSurface(r, s));
            SDL_SetTextureBlendMode(Textures.back(), SDL_BLENDMODE_BLEND);
            SDL_FreeSurface(s);
            Pictures.push_back({Textures.back(), SDL_Rect{0, 0, 0, 0}});
        }
        SortPlaces();
    }
    // The engine's sprites, cut from the same pages: the same quads from the same pixels.
    PlainSdl(SDL_Renderer* r, const std::vector<Engine::SpritePtr>& sprites) {
        // Runs parallel to Textures: a page's index here is its texture's index there. Five
        // sprites on one atlas page therefore make one texture, not five.
        std::vector<const Engine::Texture*> pages;
        for (const auto& sp : sprites) {
            const Engine::Texture* page = sp->GetTexture().get();
            auto at = std::find(pages.begin(), pages.end(), page);
            if (at == pages.end()) {
                pages.push_back(page);
                Textures.push_back(SDL_CreateTextureFromSurface(r, sp->GetTexture()->Surface()));
                SDL_SetTextureBlendMode(Textures.back(), SDL_BLENDMODE_BLEND);
                // The push_back may have moved the storage, so the iterator has to be taken anew.
                at = pages.end() - 1;
            }
            Engine::Rect px = sp->TextureRect();
            Pictures.push_back({Textures[static_cast<size_t>(at - pages.begin())],
                                SDL_Rect{static_cast<int>(px.x), static_cast<int>(px.y), static_cast<int>(px.width),
                                         static_cast<int>(px.height)}});
        }
        SortPlaces();
    }
    void SortPlaces() {
        // Descending tenths of Y equal the engine's ascending sorting order, and the stable sort
        // leaves ties in placement order.
        std::stable_sort(Places.begin(), Places.end(), [](const Placement& a, const Placement& b) {
            return static_cast<int>(a.Y * 10) > static_cast<int>(b.Y * 10);
        });
    }
    ~PlainSdl() {
        for (auto* t : Textures)
            SDL_DestroyTexture(t);
    }
    void Frame(SDL_Renderer* r) const {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        for (const auto& p : Places) {
            // Turns world units into pixels, with Y flipped, and steps back half of the 64-pixel
            // sprite: a sprite at (0, 0) gets its corner at (328, 608).
            SDL_FRect dst{(p.X + 3.6f) * 100 - 32, (6.4f - p.Y) * 100 - 32, 64, 64};
            const auto& [tex, src] = Pictures[static_cast<size_t>(p.Tex)];
            SDL_RenderCopyF(r, tex, src.w > 0 ? &src : nullptr, &dst);
        }
        SDL_RenderFlush(r);
    }
};

void BM_SdlCopyBaseline(benchmark::State& state) {
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    {
        // The inner scope destroys the textures before the renderer they belong to. No engine is
        // started for this case.
        PlainSdl plain(r);
        for (auto _ : state)
            plain.Frame(r);
    }
    state.counters["fps"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    // Set by construction, not measured: Frame makes one copy call per placement.
    state.counters["draw_calls"] = kSprites;
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
}

// The atlas frame and the plain SDL frame of the same quads from the same atlas page, in turn within each
// iteration, so that both see the same machine load: the ratio is what the engine adds.
void BM_OneAtlasPairedWithSdl(benchmark::State& state) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    auto sprites = BuildScene(true);
    Engine::Step(1.f / 60.f);
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    // Held by pointer so that its textures can be destroyed before the renderer, further down.
    auto plain = std::make_unique<PlainSdl>(r, sprites);
    Engine::SceneRenderer::Draw(r);
    double engineSeconds = 0, sdlSeconds = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::SceneRenderer::Draw(r);
        SDL_RenderFlush(r);
        // This reading ends the engine's share and starts SDL's, so each flush is charged to the
        // side that queued the work.
        auto t1 = Clock::now();
        plain->Frame(r);
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        sdlSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // The total is divided by the iterations, giving milliseconds per frame.
    state.counters["engine_ms"] = benchmark::Counter(engineSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["sdl_ms"] = benchmark::Counter(sdlSeconds * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = sdlSeconds > 0 ? engineSeconds / sdlSeconds : 0;
    plain.reset();
    Engine::SceneRenderer::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    Engine::Shutdown();
}

} // namespace

BENCHMARK(BM_Sprites5Textures)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneAtlasPairedWithSdl)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sprites5InOneAtlas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SdlCopyBaseline)->Unit(benchmark::kMillisecond);
