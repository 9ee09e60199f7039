// A frame of a board-like scene through SDL's software renderer on a 720 x 1280 frame: 2,250 tiles
// (128 x 64, "Default"), 2,000 items on them (64 x 64, "Goods") and 750 tips above some items (32 x 32,
// "Hover"), all cut from one atlas page, placed board -> row -> tile / item -> tip. Three spreads of the
// same scene: the board spaced out so that the camera sees all of it, about a quarter of it or about a
// sixteenth; every renderer exists in every spread. Each iteration draws the engine frame and then, as
// the baseline in the same run, exactly the quads the engine drew as plain SDL_RenderCopyF calls (same
// source and destination rectangles, same order), timing each half on its own. Counters: engine_ms and
// sdl_ms a frame, ratio = engine / sdl, quads the engine drew, sdl_quads the baseline copies, and
// pixels_differ, the pixels where the two pictures differ (0 when the baseline is the same work).
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Core/Transform.h"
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
#include <cstring>
#include <vector>

namespace {

constexpr int kW = 720, kH = 1280;
constexpr float kOrthographicSize = 6.4f; // 100 px a world unit: sprites keep their pixel size
constexpr int kRows = 45, kCols = 50;     // 2,250 tiles
constexpr int kTileKinds = 2, kItemKinds = 6;
// Spacing that fits the whole board in the frame: centres span 7.2 - 1.28 wide and 12.8 - 0.64 high.
constexpr float kColStep = 0.118f, kRowStep = 0.27f;

SDL_Surface* NewPicture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, 0);
    return s;
}

void Put(SDL_Surface* s, int x, int y, SDL_Color c) {
    auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
    reinterpret_cast<uint32_t*>(row)[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
}

// An isometric diamond with clear corners, as a board tile is.
SDL_Surface* TilePicture(int kind) {
    SDL_Surface* s = NewPicture(128, 64);
    SDL_Color c = kind == 0 ? SDL_Color{196, 170, 120, 255} : SDL_Color{170, 146, 100, 255};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x)
            if (std::fabs(x - 63.5f) / 64.f + std::fabs(y - 31.5f) / 32.f <= 1.f) Put(s, x, y, c);
    return s;
}

// A round picture with a soft edge: items and tips.
SDL_Surface* RoundPicture(int size, SDL_Color c) {
    SDL_Surface* s = NewPicture(size, size);
    float r = size * 0.47f, mid = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float d = std::hypot(x - mid, y - mid);
            if (d > r) continue;
            SDL_Color p = c;
            p.a = static_cast<uint8_t>(d > r - 2 ? 128 : 255);
            Put(s, x, y, p);
        }
    return s;
}

struct Pictures {
    std::vector<Engine::SpritePtr> Tiles, Items;
    Engine::SpritePtr Tip;
};

// Every picture goes into the atlas; false unless they all share one page.
bool MakePictures(Pictures& out) {
    auto& atlas = Engine::GetService<Engine::TextureAtlas>();
    auto add = [&](SDL_Surface* s) {
        auto region = atlas.Add(s);
        SDL_FreeSurface(s);
        return Engine::Sprite::Create("p", region.Tex, region.Pixels);
    };
    for (int i = 0; i < kTileKinds; ++i)
        out.Tiles.push_back(add(TilePicture(i)));
    for (int i = 0; i < kItemKinds; ++i)
        out.Items.push_back(add(RoundPicture(
            64, SDL_Color{static_cast<uint8_t>(40 * i + 30), 90, static_cast<uint8_t>(230 - 35 * i), 255})));
    out.Tip = add(RoundPicture(32, SDL_Color{250, 240, 90, 255}));
    auto tex = out.Tip->GetTexture();
    if (!tex) return false;
    for (const auto& group : {out.Tiles, out.Items})
        for (const auto& p : group)
            if (p->GetTexture() != tex) return false;
    return true;
}

// The board centred on the camera; `spread` multiplies the spacing of rows and columns.
void BuildBoard(const Pictures& pics, float spread) {
    auto* board = Engine::SceneObject::Create("board");
    int tile = 0, item = 0;
    for (int r = 0; r < kRows; ++r) {
        auto* row = Engine::SceneObject::Create("row", board);
        row->GetTransform()->SetLocalPosition({0, ((kRows - 1) * 0.5f - r) * kRowStep * spread, 0});
        for (int c = 0; c < kCols; ++c, ++tile) {
            float x = (c - (kCols - 1) * 0.5f + ((r & 1) ? 0.25f : -0.25f)) * kColStep * spread;
            auto* t = Engine::SceneObject::Create("tile", row);
            t->GetTransform()->SetLocalPosition({x, 0, 0});
            auto* tr = t->AddComponent<Engine::SpriteRenderer>();
            tr->SetSprite(pics.Tiles[static_cast<size_t>((r + c) % kTileKinds)]);
            tr->SetSortingLayerName("Default");
            tr->SetSortingOrder(r);
            // Some tiles stand empty: 2,000 items on 2,250 tiles.
            if (tile % 9 == 8) continue;
            auto* it = Engine::SceneObject::Create("item", row);
            it->GetTransform()->SetLocalPosition({x, 0.08f, 0});
            auto* ir = it->AddComponent<Engine::SpriteRenderer>();
            ir->SetSprite(pics.Items[static_cast<size_t>(item % kItemKinds)]);
            ir->SetSortingLayerName("Goods");
            // Lower rows are nearer the viewer and draw on top.
            ir->SetSortingOrder(r);
            int k = item++ % 8;
            if (k != 0 && k != 3 && k != 5) continue;
            auto* tip = Engine::SceneObject::Create("tip", it);
            tip->GetTransform()->SetLocalPosition({0.2f, 0.22f, 0});
            auto* pr = tip->AddComponent<Engine::SpriteRenderer>();
            pr->SetSprite(pics.Tip);
            pr->SetSortingLayerName("Hover");
            pr->SetSortingOrder(r);
        }
    }
}

struct Copy {
    SDL_Rect Src;
    SDL_FRect Dst;
};

// As the renderer keeps whole pixels whole: SDL truncates copy rectangles.
float Snap(float v) {
    float whole = std::round(v);
    return std::fabs(v - whole) < 1e-3f ? whole : v;
}

// The quads of the frame in drawing order: each sprite's local rectangle through its world matrix and
// the camera's view, those wholly outside the frame left out.
std::vector<Copy> FrameCopies(const Engine::Camera& cam) {
    std::vector<Copy> out;
    Engine::Affine view;
    if (!cam.WorldToWindow(view)) return out;
    float w = static_cast<float>(Engine::Screen::Width()), h = static_cast<float>(Engine::Screen::Height());
    for (const auto& ref : Engine::SceneRenderer::DrawOrder()) {
        auto* sr = dynamic_cast<Engine::SpriteRenderer*>(ref.Get());
        if (!sr || !sr->GetSprite()) continue;
        Engine::Affine m = view * sr->GetTransform()->LocalToWorld();
        Engine::Rect local = sr->LocalBounds();
        Engine::Vector3 a = m.Apply({local.x, local.y, 0}), b = m.Apply({local.XMax(), local.YMax(), 0});
        float minX = std::min(a.x, b.x), maxX = std::max(a.x, b.x);
        float minY = std::min(a.y, b.y), maxY = std::max(a.y, b.y);
        if (maxX < 0 || maxY < 0 || minX > w || minY > h) continue;
        Engine::Rect src = sr->GetSprite()->TextureRect();
        out.push_back({SDL_Rect{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width),
                                static_cast<int>(src.height)},
                       SDL_FRect{Snap(minX), Snap(minY), Snap(maxX - minX), Snap(maxY - minY)}});
    }
    return out;
}

struct Baseline {
    SDL_Texture* Page = nullptr;
    std::vector<Copy> Copies;
    SDL_Color Background{};

    void Draw(SDL_Renderer* r) const {
        SDL_SetRenderDrawColor(r, Background.r, Background.g, Background.b, 255);
        SDL_RenderClear(r);
        for (const Copy& c : Copies)
            SDL_RenderCopyF(r, Page, &c.Src, &c.Dst);
        SDL_RenderFlush(r);
    }
};

void RunBoard(benchmark::State& state, float spread) {
    Engine::Log::SetQuiet(true);
    Engine::Init({});
    auto* camObject = Engine::SceneObject::Create("Camera");
    camObject->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* cam = camObject->AddComponent<Engine::Camera>();
    cam->IsMainCamera = true;
    cam->OrthographicSize = kOrthographicSize;
    Pictures pics;
    if (!MakePictures(pics)) {
        state.SkipWithError("the pictures did not fit one atlas page");
        Engine::Shutdown();
        return;
    }
    BuildBoard(pics, spread);
    Engine::Step(1.f / 60.f);

    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target);
    Baseline base;
    SDL_Surface* page = pics.Tip->GetTexture()->Surface();
    base.Page = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page->w, page->h);
    SDL_UpdateTexture(base.Page, nullptr, page->pixels, page->pitch);
    SDL_SetTextureBlendMode(base.Page, SDL_BLENDMODE_BLEND);
    base.Background = SDL_Color{Engine::Color::ToByte(cam->BackgroundColor.r),
                                Engine::Color::ToByte(cam->BackgroundColor.g),
                                Engine::Color::ToByte(cam->BackgroundColor.b), 255};

    Engine::SceneRenderer::Draw(r);
    SDL_RenderFlush(r);
    base.Copies = FrameCopies(*cam);
    // Both halves must paint the same picture, or the baseline is not the same work.
    size_t bytes = static_cast<size_t>(target->pitch) * static_cast<size_t>(target->h);
    std::vector<uint8_t> enginePixels(bytes);
    std::memcpy(enginePixels.data(), target->pixels, bytes);
    base.Draw(r);
    int differing = 0;
    for (int y = 0; y < kH; ++y) {
        const auto* e = reinterpret_cast<const uint32_t*>(enginePixels.data() + y * target->pitch);
        const auto* s =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(target->pixels) + y * target->pitch);
        for (int x = 0; x < kW; ++x)
            differing += e[x] != s[x];
    }

    using Clock = std::chrono::steady_clock;
    double engineSeconds = 0, sdlSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        Engine::SceneRenderer::Draw(r);
        SDL_RenderFlush(r);
        auto t1 = Clock::now();
        base.Draw(r);
        auto t2 = Clock::now();
        engineSeconds += std::chrono::duration<double>(t1 - t0).count();
        sdlSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["engine_ms"] = benchmark::Counter(engineSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["sdl_ms"] = benchmark::Counter(sdlSeconds * 1e3, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = sdlSeconds > 0 ? engineSeconds / sdlSeconds : 0;
    state.counters["quads"] = Engine::SceneRenderer::LastFrame().Quads;
    state.counters["sdl_quads"] = static_cast<double>(base.Copies.size());
    state.counters["pixels_differ"] = differing;

    SDL_DestroyTexture(base.Page);
    Engine::SceneRenderer::ReleaseRenderer(r);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(target);
    Engine::Shutdown();
}

void BM_BoardAllOnScreen(benchmark::State& state) {
    RunBoard(state, 1.f);
}

// Quads that straddle the frame's edge are drawn too, so the spacing that leaves a quarter (about
// 1,450 of 5,000) or a sixteenth (about 360) of the quads in view is wider than 2x or 4x.
void BM_BoardQuarterVisible(benchmark::State& state) {
    RunBoard(state, 2.27f);
}

void BM_BoardSixteenthVisible(benchmark::State& state) {
    RunBoard(state, 4.6f);
}

double Min(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::min_element(v.begin(), v.end());
}

double Max(const std::vector<double>& v) {
    return v.empty() ? 0 : *std::max_element(v.begin(), v.end());
}

} // namespace

// Run with --benchmark_repetitions=N: min and max join the mean, median and spread of every counter.
BENCHMARK(BM_BoardAllOnScreen)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max);
BENCHMARK(BM_BoardQuarterVisible)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max);
BENCHMARK(BM_BoardSixteenthVisible)
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("min", Min)
    ->ComputeStatistics("max", Max);
