/*
 * Paints a labelled token from nothing but a name, without keeping any state between calls. Draw
 * takes colour and shape from ColorOf and ShapeOf, which both hash what ChainOf leaves of the
 * name, fills the surface pixel by pixel from a signed distance, and then blits the text from
 * LabelOf on top.
 */
#include "Engine/Render/ProceduralSprite.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/NameHash.h"
#include "Engine/Render/FontLibrary.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

std::string BaseName(const std::string& name) {
    auto slash = name.find_last_of('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Hue is in degrees, s and v in 0..1. c is the spread between the strongest and weakest channel, x
// the channel between them, and m lifts all three so that the strongest equals v. Hue 280 gives hp
// 4.67 and x = 0.67c, so red is x and blue is c.
Color FromHsv(float h, float s, float v) {
    float c = v * s;
    float hp = std::fmod(h / 60.f, 6.f);
    float x = c * (1 - std::fabs(std::fmod(hp, 2.f) - 1));
    float r = 0, g = 0, b = 0;
    if (hp < 1)
        r = c, g = x;
    else if (hp < 2)
        r = x, g = c;
    else if (hp < 3)
        g = c, b = x;
    else if (hp < 4)
        g = x, b = c;
    else if (hp < 5)
        r = x, b = c;
    else
        r = c, b = x;
    float m = v - c;
    return {r + m, g + m, b + m, 1};
}

// Signed distance (in pixels, negative inside) from p to the shape centred at 0 with radius r.
float Distance(ProceduralSprite::Shape shape, float x, float y, float r) {
    float ax = std::fabs(x), ay = std::fabs(y);
    switch (shape) {
    case ProceduralSprite::Shape::Circle:
        return std::sqrt(x * x + y * y) - r;
    case ProceduralSprite::Shape::RoundedSquare: {
        // The corner radius k is taken off the half side before measuring and subtracted again at
        // the end, so the sides stay at 0.86r.
        float k = r * 0.28f, e = r * 0.86f - k;
        float qx = std::max(ax - e, 0.f), qy = std::max(ay - e, 0.f);
        return std::sqrt(qx * qx + qy * qy) + std::min(std::max(ax - e, ay - e), 0.f) - k;
    }
    case ProceduralSprite::Shape::Diamond:
        return (ax + ay - r) * 0.7071f;
    case ProceduralSprite::Shape::Hexagon:
        return std::max(ax * 0.866f + ay * 0.5f, ay) - r * 0.9f;
    case ProceduralSprite::Shape::Octagon:
        return std::max(std::max(ax, ay), (ax + ay) * 0.7071f) - r * 0.88f;
    case ProceduralSprite::Shape::Capsule: {
        float qy = std::max(ay - r * 0.3f, 0.f);
        return std::sqrt(ax * ax + qy * qy) - r * 0.66f;
    }
    }
    return 0;
}

} // namespace

// Cuts the digits at the end, then the separators before them: folder/BOX_12 becomes BOX. A name
// of digits alone would leave nothing, so it stays whole.
std::string ProceduralSprite::ChainOf(const std::string& name) {
    std::string base = BaseName(name);
    size_t end = base.size();
    while (end > 0 && std::isdigit(static_cast<unsigned char>(base[end - 1])))
        --end;
    while (end > 0 && (base[end - 1] == '_' || base[end - 1] == '-'))
        --end;
    return end == 0 ? base : base.substr(0, end);
}

std::string ProceduralSprite::LabelOf(const std::string& name) {
    std::string base = BaseName(name);
    size_t end = base.size(), start = end;
    while (start > 0 && std::isdigit(static_cast<unsigned char>(base[start - 1])))
        --start;
    // Digits at the end win, cut to the first three: 2024 shows 202. Otherwise the first two
    // letters or digits are used, and a name with neither gives an empty label.
    if (start < end) return base.substr(start, std::min<size_t>(end - start, 3));
    std::string label;
    for (unsigned char c : base) {
        if (std::isalnum(c)) label += static_cast<char>(std::toupper(c));
        if (label.size() == 2) break;
    }
    return label;
}

Color ProceduralSprite::ColorOf(const std::string& name) {
    // Different bits of one hash feed the three parts. Saturation stays in 0.45..0.79 and value in
    // 0.72..0.91, so no token comes out grey or dark.
    uint32_t h = NameHash(ChainOf(name));
    float hue = static_cast<float>(h % 360);
    float sat = 0.45f + static_cast<float>((h >> 9) % 35) / 100.f;
    float val = 0.72f + static_cast<float>((h >> 17) % 20) / 100.f;
    return FromHsv(hue, sat, val);
}

ProceduralSprite::Shape ProceduralSprite::ShapeOf(const std::string& name) {
    std::string chain = ChainOf(name);
    // Kinds share a shape: the part before the first separator ("BOX" of "BOX_HHH").
    auto sep = chain.find_first_of("_-");
    std::string kind = sep == std::string::npos ? chain : chain.substr(0, sep);
    // The 6 must equal the number of Shape values; reordering them gives existing names other
    // shapes.
    return static_cast<Shape>(NameHash(kind) % 6);
}

SDL_Surface* ProceduralSprite::Draw(const std::string& name) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, Size, Size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    Color fill = ColorOf(name);
    Color edge{fill.r * 0.55f, fill.g * 0.55f, fill.b * 0.55f, 1};
    Shape shape = ShapeOf(name);
    // The margin of 3 pixels makes room for the hexagon's corners, which reach 1.04 times the
    // radius: 63.4 of the 64 pixels.
    const float half = Size * 0.5f, radius = half - 3.f, border = 5.f;
    SDL_LockSurface(s);
    for (int y = 0; y < Size; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < Size; ++x) {
            float px = static_cast<float>(x) + 0.5f - half, py = static_cast<float>(y) + 0.5f - half;
            float d = Distance(shape, px, py, radius);
            // Both ramps are one pixel wide, which smooths the edges: d = 0 gives a cover of 0.5.
            // The second lies 5 pixels further in, so inner is 0 in the dark rim and 1 in the
            // fill.
            float cover = std::clamp(0.5f - d, 0.f, 1.f);
            float inner = std::clamp(0.5f - (d + border), 0.f, 1.f);
            // Lighter towards the top, so that the shape reads as a raised token.
            float light = 1.f + 0.18f * (0.5f - static_cast<float>(y) / Size);
            Color c = Color::Lerp(edge, Color(fill.r * light, fill.g * light, fill.b * light, 1), inner);
            uint8_t* p = row + x * 4;
            p[0] = Color::ToByte(c.r);
            p[1] = Color::ToByte(c.g);
            p[2] = Color::ToByte(c.b);
            p[3] = Color::ToByte(cover);
        }
    }
    // SDL does not blit to a locked surface, so the lock has to end before the label.
    SDL_UnlockSurface(s);

    std::string label = LabelOf(name);
    if (!label.empty()) {
        int size = label.size() <= 2 ? 60 : 44;
        if (SDL_Surface* text = GetService<FontLibrary>().RenderLine(label, FontLibrary::DejaVuSans, size)) {
            SDL_Rect dst{(Size - text->w) / 2, (Size - text->h) / 2, text->w, text->h};
            SDL_SetSurfaceBlendMode(text, SDL_BLENDMODE_BLEND);
            SDL_SetSurfaceColorMod(text, 0, 0, 0);
            SDL_SetSurfaceAlphaMod(text, 140);
            // A blit writes the clipped rectangle back into its argument, so the shadow gets its
            // own.
            SDL_Rect shadow{dst.x + 2, dst.y + 3, dst.w, dst.h};
            SDL_BlitSurface(text, nullptr, s, &shadow);
            SDL_SetSurfaceColorMod(text, 255, 255, 255);
            SDL_SetSurfaceAlphaMod(text, 255);
            SDL_BlitSurface(text, nullptr, s, &dst);
            SDL_FreeSurface(text);
        }
    }
    return s;
}

} // namespace Engine
