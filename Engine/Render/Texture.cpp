/*
 * Owns the RGBA pixels of a texture and a grey copy derived from them. Create and FromSurface both
 * end in Wrap, which gives the surface an owner and a fresh id. Blit raises the version, and
 * GreySurface compares versions to decide whether its cached copy must be computed again.
 */
#include "Engine/Render/Texture.h"

#include "Engine/Core/Log.h"

#include <SDL2/SDL.h>

#include <atomic>

namespace Engine {

namespace {
// Starts at 1, so no wrapped texture gets the 0 that m_Id holds by default.
std::atomic<uint64_t> g_NextTextureId{1};
}

// Takes ownership of s, which must not be null; the destructor frees it.
std::shared_ptr<Texture> Texture::Wrap(SDL_Surface* s) {
    std::shared_ptr<Texture> t(new Texture());
    t->m_Surface = s;
    t->m_Width = s->w;
    t->m_Height = s->h;
    t->m_Id = g_NextTextureId++;
    return t;
}

std::shared_ptr<Texture> Texture::Create(int width, int height) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                    SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error("Texture: could not make a {}x{} surface: {}", width, height, SDL_GetError());
        return nullptr;
    }
    SDL_FillRect(s, nullptr, 0);
    return Wrap(s);
}

std::shared_ptr<Texture> Texture::FromSurface(SDL_Surface* surface) {
    if (!surface) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) {
        Log::Error("Texture: could not convert a surface: {}", SDL_GetError());
        return nullptr;
    }
    return Wrap(s);
}

Texture::~Texture() {
    if (m_Grey) SDL_FreeSurface(m_Grey);
    if (m_Surface) SDL_FreeSurface(m_Surface);
}

void Texture::Blit(SDL_Surface* image, int x, int y) {
    if (!image || !m_Surface) return;
    SDL_Rect dst{x, y, image->w, image->h};
    // A plain copy: the atlas keeps the image's own alpha instead of blending it over the page.
    SDL_BlendMode old;
    // The blend mode belongs to the caller's surface, so it is put back after the copy.
    SDL_GetSurfaceBlendMode(image, &old);
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(image, nullptr, m_Surface, &dst);
    SDL_SetSurfaceBlendMode(image, old);
    ++m_Version;
}

SDL_Surface* Texture::GreySurface() {
    if (!m_Surface) return nullptr;
    // m_GreyVersion starts at 0 and m_Version at 1, so the first call always fills the copy.
    if (m_Grey && m_GreyVersion == m_Version) return m_Grey;
    if (!m_Grey) m_Grey = SDL_CreateRGBSurfaceWithFormat(0, m_Width, m_Height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!m_Grey) return nullptr;
    SDL_LockSurface(m_Surface);
    SDL_LockSurface(m_Grey);
    for (int y = 0; y < m_Height; ++y) {
        // Rows are stepped by pitch, since a surface's rows may be padded beyond width * 4 bytes.
        auto* src = static_cast<const uint8_t*>(m_Surface->pixels) + y * m_Surface->pitch;
        auto* dst = static_cast<uint8_t*>(m_Grey->pixels) + y * m_Grey->pitch;
        for (int x = 0; x < m_Width; ++x, src += 4, dst += 4) {
            // The weights add up to 256, so the shift divides them out: white stays 255, pure red
            // becomes 19635 >> 8 = 76.
            auto l = static_cast<uint8_t>((src[0] * 77 + src[1] * 150 + src[2] * 29) >> 8);
            dst[0] = dst[1] = dst[2] = l;
            dst[3] = src[3];
        }
    }
    SDL_UnlockSurface(m_Grey);
    SDL_UnlockSurface(m_Surface);
    m_GreyVersion = m_Version;
    return m_Grey;
}

} // namespace Engine
