/*
 * Draws one frame into a memory surface and can save it as a PNG. Render makes the surface and a
 * software renderer that writes to it, has SceneRenderer::DrawOwned draw the scene there, and
 * passes the surface on to its caller. Capture is such a caller: it saves the surface and frees
 * it. Failures are logged and come back as nullptr or false.
 */
#include "Engine/Render/Screenshot.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/SceneRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>

namespace Engine {

SDL_Surface* Screenshot::Render() {
    int w = Screen::Width(), h = Screen::Height();
    if (w <= 0 || h <= 0) {
        Log::Error("Screenshot: the screen has no size");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Log::Error("Screenshot: could not make a {}x{} surface: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        Log::Error("Screenshot: no software renderer: {}", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    SceneRenderer::DrawOwned(r);
    // With batching on, draws may still be queued; they must reach the surface before the renderer
    // is destroyed.
    SDL_RenderFlush(r);
    SDL_DestroyRenderer(r);
    return surface;
}

bool Screenshot::Capture(const std::string& path) {
    SDL_Surface* s = Render();
    if (!s) return false;
    std::string tmp = path + ".tmp";
    bool ok = IMG_SavePNG(s, tmp.c_str()) == 0;
    SDL_FreeSurface(s);
    if (!ok) {
        Log::Error("Screenshot: could not write {}: {}", path, IMG_GetError());
        std::remove(tmp.c_str());
        return false;
    }
    std::error_code ec;
    // The target is touched only once the PNG is complete, so a failed write leaves an earlier
    // file at path as it was.
    std::filesystem::rename(tmp, path, ec);
    if (ec) {
        Log::Error("Screenshot: could not write {}: {}", path, ec.message());
        std::remove(tmp.c_str());
        return false;
    }
    return true;
}

} // namespace Engine
