/*
 * Paints an icon by rendering an emoji, cropping it to its visible pixels, scaling it into a
 * square box and, if asked, adding a level badge. The emoji font is opened at the first Draw and
 * kept until destruction. Pixels are handled as RGBA bytes, so rendered text is converted before
 * it is touched. The box goes back to straight alpha after scaling, because the badge is blended
 * that way. A null result tells the caller to draw the icon from its name.
 */
#include "Engine/Render/IconPainter.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Settings.h"
#include "Engine/Render/FontLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Engine {

namespace {

constexpr float kBadgeRadius = IconPainter::Box * 0.17f;
constexpr float kBadgeInset = 3.f;

// Assumes four bytes per pixel with alpha last, as ToRgba and the box provide. Rows are stepped by
// pitch, which can exceed the width times four.
uint8_t* At(SDL_Surface* s, int x, int y) {
    return static_cast<uint8_t*>(s->pixels) + y * s->pitch + x * 4;
}

// The first code point of UTF-8 text (0 when it is not well formed).
char32_t FirstCodePoint(const std::string& text) {
    if (text.empty()) return 0;
    auto b = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char c = b(0);
    // The lead byte tells how many continuation bytes follow; a stray continuation byte or an
    // invalid lead gives -1.
    int n = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
    if (n < 0 || text.size() < static_cast<size_t>(n) + 1) return 0;
    // The mask keeps the lead byte's payload: five bits for one following byte, four for two,
    // three for three. F0 9F 98 80 starts at 0 and grows to 1F, 7D8 and finally 1F600.
    char32_t cp = n == 0 ? c : c & (0x3F >> n);
    for (int i = 1; i <= n; ++i) {
        if ((b(i) & 0xC0) != 0x80) return 0;
        cp = (cp << 6) | (b(i) & 0x3F);
    }
    return cp;
}

// The smallest rectangle holding every pixel that shows; empty when none does.
SDL_Rect VisibleBounds(SDL_Surface* s) {
    // The bounds start inside out, so x1 stays -1 if no pixel has an alpha above 8.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (At(s, x, y)[3] > 8) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Filtering must mix premultiplied colours: a straight transparent pixel is black, and mixing it in
// would darken every edge. FreeType hands colour glyphs over premultiplied already (SDL_ttf passes
// that on as it is); a plain glyph has straight alpha.
void Premultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (uint8_t* p = At(s, x, y); p[0] > p[3] || p[1] > p[3] || p[2] > p[3])
                for (int k = 0; k < 3; ++k)
                    p[k] = static_cast<uint8_t>((p[k] * p[3] + 127) / 255);
}

// A premultiplied channel cannot exceed its alpha, so one pixel with red 200 at alpha 100 proves
// straight alpha. A fully opaque image passes, since both forms are the same there.
bool IsPremultiplied(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (uint8_t* p = At(s, x, y); p[0] > p[3] || p[1] > p[3] || p[2] > p[3]) return false;
    return true;
}

void Unpremultiply(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            uint8_t* p = At(s, x, y);
            // Alpha 0 would divide by zero, and at 255 both forms are equal. Otherwise 50 at alpha
            // 100 becomes 128; the cap at 255 catches channels that ended up above their alpha.
            if (p[3] == 0 || p[3] == 255) continue;
            for (int k = 0; k < 3; ++k)
                p[k] = static_cast<uint8_t>(std::min(255, (p[k] * 255 + p[3] / 2) / p[3]));
        }
}

// Straight-alpha "over": SDL's own blend would leave a half-covered pixel half dark on a clear box.
void Over(uint8_t* d, Color c, float alpha) {
    float sa = std::clamp(alpha * c.a, 0.f, 1.f);
    // Leaving here also keeps the division by oa below from meeting zero.
    if (sa <= 0) return;
    // White at half alpha over a clear pixel gives an oa of 0.5 and a colour of 0.5 / 0.5, so it
    // stays pure white and only the alpha is halved.
    float da = d[3] / 255.f, oa = sa + da * (1 - sa);
    float src[3] = {c.r, c.g, c.b};
    for (int k = 0; k < 3; ++k)
        d[k] = Color::ToByte((src[k] * sa + d[k] / 255.f * da * (1 - sa)) / oa);
    d[3] = Color::ToByte(oa);
}

void Disc(SDL_Surface* s, float cx, float cy, float r, Color c) {
    for (int y = std::max(0, static_cast<int>(cy - r - 1)); y < std::min(s->h, static_cast<int>(cy + r + 2));
         ++y)
        for (int x = std::max(0, static_cast<int>(cx - r - 1));
             x < std::min(s->w, static_cast<int>(cx + r + 2)); ++x) {
            float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
            // Coverage falls from 1 to 0 across one pixel around the rim: a pixel whose centre
            // lies exactly on the radius gets 0.5.
            Over(At(s, x, y), c, std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5f, 0.f, 1.f));
        }
}

// Takes over the surface passed in and frees it even when the conversion fails, so the caller must
// go on with the result, which may be null.
SDL_Surface* ToRgba(SDL_Surface* s) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    return c;
}

// The level as white digits on a dark disc with a white rim; the digits in DejaVu Sans, sized to fit.
void DrawBadge(SDL_Surface* box, int level) {
    Rect r = IconPainter::BadgeRect();
    Vector2 c = r.Center();
    // Painted from back to front: a soft shadow shifted right and down, the white disc, then a
    // smaller fill that leaves a rim three pixels wide.
    Disc(box, c.x + 1, c.y + 1.5f, kBadgeRadius, Color(0, 0, 0, 0.35f));
    Disc(box, c.x, c.y, kBadgeRadius, Color::White());
    Disc(box, c.x, c.y, kBadgeRadius - 3, IconPainter::BadgeFill);

    std::string digits = std::to_string(level);
    auto& fonts = GetService<FontLibrary>();
    SDL_Surface* text = nullptr;
    SDL_Rect ink{};
    const float room = (kBadgeRadius - 5) * 2;
    // Tries smaller sizes in steps of 2 until the visible digits fit, starting at 30 for one digit
    // and 24 for more. If even size 10 is too large, text ends up null and the badge stays without
    // digits.
    for (int size = digits.size() == 1 ? 30 : 24; size >= 10 && !text; size -= 2) {
        text = fonts.RenderLine(digits, FontLibrary::DejaVuSans, size);
        if (!text || !(text = ToRgba(text))) break;
        ink = VisibleBounds(text);
        if (ink.w > room || ink.h > room) {
            SDL_FreeSurface(text);
            text = nullptr;
        }
    }
    if (!text) return;
    // Centred by the ink, not the line box: digits have no descent.
    int ox = static_cast<int>(std::lround(c.x - ink.w * 0.5f)) - ink.x;
    // Subtracting the ink's own offset makes its first visible row, not the surface's top row,
    // land at the computed place.
    int oy = static_cast<int>(std::lround(c.y - ink.h * 0.5f)) - ink.y;
    for (int y = ink.y; y < ink.y + ink.h; ++y)
        for (int x = ink.x; x < ink.x + ink.w; ++x) {
            int bx = x + ox, by = y + oy;
            if (bx < 0 || by < 0 || bx >= box->w || by >= box->h) continue;
            const uint8_t* p = At(text, x, y);
            Over(At(box, bx, by), Color::FromBytes(p[0], p[1], p[2]), p[3] / 255.f);
        }
    SDL_FreeSurface(text);
}

} // namespace

// The square around the disc, in the corner where x and y are largest, kept kBadgeInset away from
// both edges. DrawBadge takes its centre from here, so the two agree.
Rect IconPainter::BadgeRect() {
    float c = Box - kBadgeRadius - kBadgeInset;
    return Rect(c - kBadgeRadius, c - kBadgeRadius, kBadgeRadius * 2, kBadgeRadius * 2);
}

IconPainter::~IconPainter() {
    if (m_Font) TTF_CloseFont(m_Font);
    if (m_TtfStarted) TTF_Quit();
}

TTF_Font* IconPainter::Font() {
    // One attempt only: a failed start or a missing font is logged once, and later calls return
    // null quietly.
    if (m_Tried) return m_Font;
    m_Tried = true;
    // SDL_ttf counts its starts, so this pairs with our own quit whatever the font library does.
    m_TtfStarted = TTF_Init() == 0;
    if (!m_TtfStarted) {
        Log::Error("Sprites: SDL_ttf could not start ({}); icons are drawn from their names", TTF_GetError());
        return nullptr;
    }
    std::string path = Settings::Get(FontSetting, DefaultFont);
    m_Font = TTF_OpenFont(path.c_str(), EmojiStrike);
    if (!m_Font)
        Log::Error(
            "Sprites: could not open the emoji font {} (setting {}): {}; icons are drawn from their names",
            path, FontSetting, TTF_GetError());
    return m_Font;
}

// The returned surface belongs to the caller; the failure paths free what was made so far.
SDL_Surface* IconPainter::Draw(const std::string& name, const IconSpec& spec) {
    TTF_Font* font = Font();
    if (!font) return nullptr;
    char32_t first = FirstCodePoint(spec.emoji);
    // Only the first code point is checked, while the whole sequence is rendered below.
    if (!first || !TTF_GlyphIsProvided32(font, first)) {
        Log::Error("Sprites: the emoji font has no glyph for {} ({}); drawn from its name", name, spec.emoji);
        return nullptr;
    }
    SDL_Surface* glyph = TTF_RenderUTF8_Blended(font, spec.emoji.c_str(), SDL_Color{255, 255, 255, 255});
    if (glyph) glyph = ToRgba(glyph);
    SDL_Rect ink = glyph ? VisibleBounds(glyph) : SDL_Rect{};
    if (!glyph || ink.w == 0) {
        Log::Error("Sprites: could not draw the emoji of {} ({}): {}; drawn from its name", name, spec.emoji,
                   glyph ? "nothing shows" : TTF_GetError());
        if (glyph) SDL_FreeSurface(glyph);
        return nullptr;
    }
    SDL_Surface* box = SDL_CreateRGBSurfaceWithFormat(0, Box, Box, 32, SDL_PIXELFORMAT_RGBA32);
    if (!box) {
        SDL_FreeSurface(glyph);
        return nullptr;
    }
    // The stretch fills only the target rectangle, so the rest must already be clear.
    SDL_FillRect(box, nullptr, 0);
    if (!IsPremultiplied(glyph)) Premultiply(glyph);

    // The ink fits the box at the entry's scale, centred across and standing on the bottom edge.
    const int level = IconTable::LevelOf(name);
    const float room = (Box - 4) * spec.ScaleAt(level);
    // The tighter side sets the scale and keeps the proportions: ink of 100 by 50 in a room of 60
    // gives 0.6, so 60 by 30.
    float k = std::min(room / static_cast<float>(ink.w), room / static_cast<float>(ink.h));
    int w = std::max(1, static_cast<int>(std::lround(ink.w * k)));
    int h = std::max(1, static_cast<int>(std::lround(ink.h * k)));
    SDL_Rect dst{(Box - w) / 2, Box - 2 - h, w, h};
    int stretched = SDL_SoftStretchLinear(glyph, &ink, box, &dst);
    SDL_FreeSurface(glyph);
    if (stretched != 0) {
        Log::Error("Sprites: could not scale the emoji of {}: {}; drawn from its name", name, SDL_GetError());
        SDL_FreeSurface(box);
        return nullptr;
    }
    // Must come before the badge, since Over reads and writes straight alpha.
    Unpremultiply(box);
    if (spec.badge && level > 0) DrawBadge(box, level);
    return box;
}

} // namespace Engine
