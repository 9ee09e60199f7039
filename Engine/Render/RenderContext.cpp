/*
 * Keeps up to two SDL textures for each engine texture, one plain and one grey, and uploads pixels
 * only when the version differs from the one last sent. Get creates and refreshes the copies while
 * drawing, Sweep drops those whose owner has died, and DestroyTextures clears the whole cache.
 */
#include "Engine/Render/RenderContext.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/Texture.h"

#include <SDL2/SDL.h>

namespace Engine {

namespace {
uint32_t WindowIdOf(SDL_Renderer* r) {
    SDL_Window* w = r ? SDL_RenderGetWindow(r) : nullptr;
    return w ? SDL_GetWindowID(w) : 0;
}
} // namespace

RenderContext::RenderContext(SDL_Renderer* renderer, bool ownsTextures)
    : m_Renderer(renderer), m_OwnsTextures(ownsTextures), m_WindowId(WindowIdOf(renderer)) {}

RenderContext::~RenderContext() {
    for (auto& [id, e] : m_Entries)
        for (SDL_Texture* t : e.Tex)
            Destroy(t);
}

// A new renderer may get the address of an old one, so the pointer alone proves nothing; the
// window's ID tells them apart.
bool RenderContext::Matches(SDL_Renderer* renderer) const {
    return renderer == m_Renderer && WindowIdOf(renderer) == m_WindowId;
}

void RenderContext::Destroy(SDL_Texture* t) {
    if (t && m_OwnsTextures) SDL_DestroyTexture(t);
}

SDL_Texture* RenderContext::Get(Texture& texture, bool grey) {
    Entry& e = m_Entries[texture.Id()];
    int k = grey ? 1 : 0;
    if (e.Tex[k] && e.Version[k] == texture.Version()) return e.Tex[k];
    SDL_Surface* pixels = grey ? texture.GreySurface() : texture.Surface();
    if (!pixels) return nullptr;
    // Held weakly, so the cache never keeps a texture alive.
    if (e.Owner.expired()) e.Owner = texture.weak_from_this();
    if (!e.Tex[k]) {
        e.Tex[k] = SDL_CreateTexture(m_Renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                     texture.Width(), texture.Height());
        if (!e.Tex[k]) {
            Log::Error("Render: could not make a {}x{} texture: {}", texture.Width(), texture.Height(),
                       SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(e.Tex[k], SDL_BLENDMODE_BLEND);
    }
    // A changed version refills the existing SDL texture; the new version is noted after the
    // upload.
    SDL_UpdateTexture(e.Tex[k], nullptr, pixels->pixels, pixels->pitch);
    e.Version[k] = texture.Version();
    return e.Tex[k];
}

void RenderContext::DestroyTextures() {
    for (auto& [id, e] : m_Entries)
        for (SDL_Texture* t : e.Tex)
            if (t) SDL_DestroyTexture(t);
    m_Entries.clear();
}

void RenderContext::Sweep() {
    // The countdown starts at 0, so the first call sweeps, and then each 120th call after it.
    if (--m_SweepCountdown > 0) return;
    m_SweepCountdown = 120;
    for (auto it = m_Entries.begin(); it != m_Entries.end();) {
        if (it->second.Owner.expired()) {
            // Sweeping runs while drawing, so the renderer is alive even when the context does not
            // own it: free the copies now rather than let them pile up until the window closes.
            for (SDL_Texture* t : it->second.Tex)
                if (t) SDL_DestroyTexture(t);
            it = m_Entries.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
