/*
 * Lifts one sprite's rectangle out of its texture surface into tightly packed memory, so tests can
 * read pixels by sprite-local coordinates or compare whole sprites as byte strings. The
 * constructor does all the reading from the surface; the accessors then work on the copy alone.
 */
#pragma once
#include "Engine/Core/Rect.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace TestSupport {

// A copy of a sprite's pixels out of its atlas page, top row first, RGBA.
struct SpritePixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;

    explicit SpritePixels(const Engine::SpritePtr& sprite) {
        if (!sprite) return;
        SDL_Surface* s = sprite->GetTexture()->Surface();
        Engine::Rect r = sprite->TextureRect();
        w = static_cast<int>(r.width);
        h = static_cast<int>(r.height);
        rgba.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            const auto* row = static_cast<const uint8_t*>(s->pixels) +
                              (static_cast<int>(r.y) + y) * s->pitch + static_cast<int>(r.x) * 4;
            // Source rows lie s->pitch bytes apart, which may be more than w * 4; the copy drops
            // that padding, so At needs no pitch.
            std::copy(row, row + w * 4, rgba.begin() + static_cast<ptrdiff_t>(y) * w * 4);
        }
    }
    const uint8_t* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
    int Alpha(int x, int y) const { return At(x, y)[3]; }
    // Mean alpha (0..255) over a rectangle of pixels.
    double MeanAlpha(int x0, int y0, int x1, int y1) const {
        double sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                sum += Alpha(x, y);
        // The upper corner is exclusive: (0, 0, 2, 3) averages 6 pixels. An empty rectangle
        // divides by 1 and gives 0.
        return sum / std::max(1, (x1 - x0) * (y1 - y0));
    }
    std::string Bytes() const { return std::string(rgba.begin(), rgba.end()); }
};

} // namespace TestSupport
