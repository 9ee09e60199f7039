/*
 * Measures and draws glyphs in two font faces and remembers the results by face, size and code
 * point. Layout asks Glyph first, which settles the face after the fallback; that face is then
 * handed to GlyphBitmap, which does no fallback of its own. Both go through Open, which switches
 * the one open font of a face to the wanted size. Failed results are remembered too, so they are
 * not tried again.
 */
#include "Engine/Render/FontLibrary.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Render/Texture.h"
#include "Engine/Render/TextureAtlas.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {
const char* const kPaths[FontLibrary::FaceCount] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc",
};

// Blank characters take no room in the atlas, though Glyph still gives them an advance.
bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == 0x3000 || c == 0xA0 || c < 0x20;
}
} // namespace

int FontLibrary::FaceByName(const std::string& name) {
    return name == WenQuanYiName ? WenQuanYi : DejaVuSans;
}

FontLibrary::FontLibrary() {
    m_Started = TTF_Init() == 0;
    if (!m_Started) Log::Error("Fonts: SDL_ttf could not start: {}", TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // The fonts must be closed before SDL_ttf shuts down, and the shutdown is due only if the
    // start succeeded.
    for (TTF_Font*& f : m_Fonts)
        if (f) {
            TTF_CloseFont(f);
            f = nullptr;
        }
    if (m_Started) TTF_Quit();
}

TTF_Font* FontLibrary::Open(int face, int size) {
    if (!m_Started) return nullptr;
    face = std::clamp(face, 0, FaceCount - 1);
    size = std::clamp(size, 1, MaxSize);
    // One open font per face, switched between sizes: every size has its own metrics and glyph caches
    // here, so the switches happen only when something new is measured or drawn.
    if (!m_Fonts[face] && !m_Reported[face]) {
        // Tried once per face: after a failure m_Reported blocks further attempts and repeated log
        // lines, and Open keeps returning nullptr.
        m_Fonts[face] = TTF_OpenFontIndex(kPaths[face], size, 0);
        m_Sizes[face] = size;
        if (!m_Fonts[face]) {
            m_Reported[face] = true;
            Log::Error("Fonts: could not open {}: {}", kPaths[face], TTF_GetError());
        }
    }
    // The pointer is shared by all sizes of the face, so it has the requested size only until the
    // next Open with another one.
    TTF_Font* f = m_Fonts[face];
    if (f && m_Sizes[face] != size) {
        TTF_SetFontSize(f, size);
        m_Sizes[face] = size;
    }
    return f;
}

int FontLibrary::DrawSize(float pixels) {
    // Sizes above 24 px come in steps of an eighth, so that zooming does not make glyphs for
    // every size on the way.
    float px = std::clamp(pixels, 1.f, static_cast<float>(MaxSize));
    if (px <= 24.f) return static_cast<int>(std::lround(px));
    float steps = std::round(std::log(px / 24.f) / std::log(1.125f));
    // For 28 pixels the step count is 1.31, rounded to 1, which gives 27; for 40 it is 4.34,
    // rounded to 4, which gives 38. The largest input, 256, comes out as 253.
    return std::clamp(static_cast<int>(std::lround(24.f * std::pow(1.125f, steps))), 1, MaxSize);
}

FontLibrary::FaceMetrics FontLibrary::Metrics(int face, int size) {
    FaceMetrics m;
    if (TTF_Font* f = Open(face, size)) {
        m.Ascent = TTF_FontAscent(f);
        m.Descent = TTF_FontDescent(f);
        m.LineSkip = TTF_FontLineSkip(f);
    } else {
        // No font file: keep the layout going with plausible figures.
        m.Ascent = size * 93 / 100;
        // Whole-number division drops the fraction: size 20 gives an ascent of 18, a descent of -4
        // and a line skip of 23.
        m.Descent = -(size * 24 / 100);
        m.LineSkip = size * 117 / 100;
    }
    return m;
}

FontLibrary::GlyphMetrics FontLibrary::Glyph(int face, int size, char32_t code) {
    uint64_t key = Key(face, size, code);
    auto it = m_Metrics.find(key);
    if (it != m_Metrics.end()) return it->second;
    GlyphMetrics g;
    g.Face = face;
    // Half the size stands in as the advance when no font opens or the measuring fails.
    g.Advance = static_cast<float>(size) * 0.5f;
    TTF_Font* f = Open(face, size);
    if (f && !TTF_GlyphIsProvided32(f, code)) {
        int other = face == DejaVuSans ? WenQuanYi : DejaVuSans;
        // The face changes only if the other font opens and has the character; otherwise the
        // requested face is kept.
        if (TTF_Font* o = Open(other, size); o && TTF_GlyphIsProvided32(o, code)) {
            f = o;
            g.Face = other;
        }
    }
    int minx, maxx, miny, maxy, advance;
    if (f && TTF_GlyphMetrics32(f, code, &minx, &maxx, &miny, &maxy, &advance) == 0)
        g.Advance = static_cast<float>(advance);
    m_Metrics[key] = g;
    return g;
}

const FontLibrary::GlyphImage* FontLibrary::GlyphBitmap(int face, int size, char32_t code) {
    if (IsBlank(code)) return nullptr;
    size = std::clamp(size, 1, MaxSize);
    uint64_t key = Key(face, size, code);
    auto it = m_Images.find(key);
    // An entry without a texture records an earlier failure, so the glyph is not rendered again.
    if (it != m_Images.end()) return it->second.Tex ? &it->second : nullptr;
    GlyphImage img;
    if (TTF_Font* f = Open(face, size)) {
        SDL_Surface* s = TTF_RenderGlyph32_Blended(f, code, SDL_Color{255, 255, 255, 255});
        if (s) {
            auto region = GetService<TextureAtlas>().Add(s);
            img.Tex = region.Tex;
            img.Pixels = region.Pixels;
            int minx, maxx, miny, maxy, advance;
            // Only an overhang to the left moves the box: a minx of -2 gives an offset of -2, a
            // minx of 3 gives 0.
            if (TTF_GlyphMetrics32(f, code, &minx, &maxx, &miny, &maxy, &advance) == 0)
                img.OffsetX = std::min(0, minx);
            img.Top = TTF_FontAscent(f);
            SDL_FreeSurface(s);
        }
    }
    // Callers may hold on to the returned pointer: growing an unordered_map does not move its
    // elements, and nothing here erases them.
    auto& stored = m_Images[key] = img;
    return stored.Tex ? &stored : nullptr;
}

// Nothing is cached and there is no fallback: the whole line is drawn in the one face.
SDL_Surface* FontLibrary::RenderLine(const std::string& utf8, int face, int size) {
    TTF_Font* f = Open(face, size);
    if (!f || utf8.empty()) return nullptr;
    return TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
}

} // namespace Engine
