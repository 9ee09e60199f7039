#include "Engine/Render/ProceduralPicture.h"

#include "Engine/Core/NameHash.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Engine {

namespace {

constexpr float kTau = 6.2831853f;

// Our own generator, not <random>'s distributions: those may differ between library versions, and
// the clouds must not.
class Rng {
public:
    explicit Rng(uint32_t seed) : m_State(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State >> 8) / 16777216.f;
    }
    float Range(float lo, float hi) { return lo + (hi - lo) * Next(); }

private:
    uint32_t m_State;
};

float Smooth(float e0, float e1, float x) {
    float t = std::clamp((x - e0) / (e1 - e0), 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

Color Scale(Color c, float k) {
    return {c.r * k, c.g * k, c.b * k, c.a};
}

uint8_t* PixelRow(SDL_Surface* s, int y) {
    return static_cast<uint8_t*>(s->pixels) + y * s->pitch;
}

void Put(uint8_t* p, Color c, float alpha) {
    p[0] = Color::ToByte(c.r);
    p[1] = Color::ToByte(c.g);
    p[2] = Color::ToByte(c.b);
    p[3] = Color::ToByte(alpha * c.a);
}

// Signed distance in pixels (negative inside) to the 2:1 diamond that fills a w x h picture.
struct Diamond {
    float a, b, k;
    Diamond(int w, int h)
        : a(static_cast<float>(w) * 0.5f), b(static_cast<float>(h) * 0.5f),
          k(1.f / std::sqrt(1.f / (a * a) + 1.f / (b * b))) {}
    float Distance(float px, float py) const { return (std::fabs(px) / a + std::fabs(py) / b - 1.f) * k; }
};

// Grass, sand: a face lighter towards the back, a light rim along the two upper edges and a darker
// band along the two lower ones, so that the tiles of an island read as raised slabs.
void DrawTile(SDL_Surface* s, const PictureSpec& spec, uint32_t seed) {
    Diamond dm(s->w, s->h);
    const float h = static_cast<float>(s->h);
    const float rim = std::max(2.f, h * 0.05f), band = std::max(3.f, h * 0.11f);
    const Color light = Color::Lerp(spec.color, Color::White(), 0.35f);
    const Color dark = Scale(spec.color, 0.62f);
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = PixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            float px = static_cast<float>(x) + 0.5f - dm.a, py = static_cast<float>(y) + 0.5f - dm.b;
            float d = dm.Distance(px, py), depth = -d;
            float cover = std::clamp(0.5f - d, 0.f, 1.f);
            // A faint speckle, fixed per pixel and name, so the face is not flat.
            uint32_t n =
                (seed ^ (static_cast<uint32_t>(x) * 73856093u) ^ (static_cast<uint32_t>(y) * 19349663u)) *
                2654435761u;
            float speckle = 1.f + (static_cast<float>((n >> 24) & 15) - 7.5f) * 0.006f;
            Color c = Scale(spec.color, (1.f + 0.12f * (0.5f - static_cast<float>(y) / h)) * speckle);
            if (py < 0)
                c = Color::Lerp(c, light, std::clamp(rim - depth + 0.5f, 0.f, 1.f));
            else
                c = Color::Lerp(c, dark, std::clamp(band - depth + 0.5f, 0.f, 1.f));
            Put(row + x * 4, c, cover);
        }
    }
}

// A bright outline just inside the diamond, with a faint glow inwards.
void DrawHint(SDL_Surface* s, const PictureSpec& spec) {
    Diamond dm(s->w, s->h);
    const float stroke = std::max(3.f, static_cast<float>(s->h) * 0.06f);
    const float glow = static_cast<float>(s->h) * 0.22f;
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = PixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            float d = dm.Distance(static_cast<float>(x) + 0.5f - dm.a, static_cast<float>(y) + 0.5f - dm.b);
            float line = std::clamp(stroke * 0.5f - std::fabs(d + stroke * 0.5f) + 0.5f, 0.f, 1.f);
            float inner = d < 0 ? 0.22f * (1.f - Smooth(0.f, glow, -d - stroke)) : 0.f;
            Put(row + x * 4, spec.color, std::max(line, inner));
        }
    }
}

// A ring lying on the ground: an ellipse twice as wide as high, so its stroke is twice as thick at
// the sides, as perspective would have it.
void DrawRing(SDL_Surface* s, const PictureSpec& spec) {
    const float a = static_cast<float>(s->w) * 0.5f, b = static_cast<float>(s->h) * 0.5f;
    const float width = std::max(3.f, b * 0.24f);
    const Color lip = Scale(spec.color, 0.72f);
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = PixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            float px = (static_cast<float>(x) + 0.5f - a) / a, py = (static_cast<float>(y) + 0.5f - b) / b;
            // Distance in vertical pixels from the outer edge, negative inside.
            float d = (std::sqrt(px * px + py * py) - 1.f) * b - 0.5f;
            float cover = std::clamp(width * 0.5f - std::fabs(d + width * 0.5f) + 0.5f, 0.f, 1.f);
            // The inner half of the stroke is darker: it reads as a raised rim.
            Color c = Color::Lerp(spec.color, lip, Smooth(width * 0.3f, width * 0.9f, -d));
            float halo = d < -width ? 0.12f * (1.f - Smooth(0.f, b * 0.5f, -d - width)) : 0.f;
            Put(row + x * 4, c, std::max(cover, halo));
        }
    }
}

// A soft disc of light for effects: full in the middle, fading out to the edge of the ellipse.
void DrawGlow(SDL_Surface* s, const PictureSpec& spec) {
    const float a = static_cast<float>(s->w) * 0.5f, b = static_cast<float>(s->h) * 0.5f;
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = PixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            float px = (static_cast<float>(x) + 0.5f - a) / a, py = (static_cast<float>(y) + 0.5f - b) / b;
            float r = std::sqrt(px * px + py * py);
            Put(row + x * 4, spec.color, 0.85f * (1.f - Smooth(0.15f, 1.f, r)));
        }
    }
}

// A rounded plate for the HUD and the dialogs: corners a quarter of the shorter side round, a light
// rim along the top and a darker band along the bottom, so that it reads as raised. Drawn at the
// size it is shown: a stretched picture would stretch its corners.
void DrawPanel(SDL_Surface* s, const PictureSpec& spec) {
    const float a = static_cast<float>(s->w) * 0.5f, b = static_cast<float>(s->h) * 0.5f;
    const float r = std::min(a, b) * 0.5f;
    const float rim = std::max(2.f, b * 0.06f), band = std::max(3.f, b * 0.12f);
    const Color light = Color::Lerp(spec.color, Color::White(), 0.3f);
    const Color dark = Scale(spec.color, 0.78f);
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = PixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            float px = std::fabs(static_cast<float>(x) + 0.5f - a), py = static_cast<float>(y) + 0.5f - b;
            float qx = std::max(px - (a - r), 0.f), qy = std::max(std::fabs(py) - (b - r), 0.f);
            // Signed distance to the rounded rectangle, negative inside.
            float d = std::hypot(qx, qy) + std::min(std::max(px - (a - r), std::fabs(py) - (b - r)), 0.f) - r;
            float cover = std::clamp(0.5f - d, 0.f, 1.f);
            // Rim and band lie along the top and bottom of the outline, rounding with its corners:
            // the depth below the outline straight up or down.
            float edgeY = (b - r) + std::sqrt(std::max(r * r - qx * qx, 0.f));
            float depth = edgeY - std::fabs(py);
            Color c = spec.color;
            if (py < 0)
                c = Color::Lerp(c, light, std::clamp(rim - depth + 0.5f, 0.f, 1.f));
            else
                c = Color::Lerp(c, dark, std::clamp(band - depth + 0.5f, 0.f, 1.f));
            Put(row + x * 4, c, cover);
        }
    }
}

// Soft discs in two rows, placed from the name: every fog sprite gets its own cloud.
void DrawCloud(SDL_Surface* s, const PictureSpec& spec, uint32_t seed) {
    struct Disc {
        float x, y, r;
    };
    const float w = static_cast<float>(s->w), h = static_cast<float>(s->h);
    Rng rng(seed);
    std::vector<Disc> discs;
    const int bottom = 4, top = 3;
    for (int i = 0; i < bottom; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / bottom;
        discs.push_back({w * (0.17f + 0.66f * t) + rng.Range(-0.03f, 0.03f) * w, h * rng.Range(0.58f, 0.64f),
                         h * rng.Range(0.22f, 0.29f)});
    }
    for (int i = 0; i < top; ++i) {
        float t = (static_cast<float>(i) + 0.5f) / top;
        discs.push_back({w * (0.28f + 0.44f * t) + rng.Range(-0.05f, 0.05f) * w, h * rng.Range(0.36f, 0.44f),
                         h * rng.Range(0.24f, 0.32f)});
    }
    const float edge = std::max(4.f, h * 0.07f), blend = std::max(2.f, h * 0.05f);
    const Color under = Color::Lerp(Scale(spec.color, 0.8f), Color(0.55f, 0.62f, 0.8f, spec.color.a), 0.25f);
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = PixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float inside = -1e9f;
            for (const Disc& d : discs)
                inside = std::max(inside, d.r - std::hypot(px - d.x, py - d.y));
            // Each puff's shading, blended by how deep the pixel is in it: taking only the deepest
            // puff would show a seam where two of them overlap.
            float shade = 0, weights = 0;
            for (const Disc& d : discs) {
                float in = d.r - std::hypot(px - d.x, py - d.y);
                float wgt = std::exp((in - inside) / blend);
                shade += wgt * std::clamp((py - d.y) / d.r, -1.f, 1.f);
                weights += wgt;
            }
            shade /= weights;
            float alpha = Smooth(-0.5f, edge, inside);
            // Lit from above: each puff darkens towards its lower side, the whole cloud towards its base.
            float down = std::max(0.f, shade) * 0.6f + Smooth(0.45f, 0.95f, py / h) * 0.4f;
            Color c = Color::Lerp(spec.color, under, down);
            c = Color::Lerp(c, Color::White().WithAlpha(spec.color.a), std::max(0.f, -shade) * 0.25f);
            // Towards open ground the cloud thins out to nothing at that edge of the cell.
            float nx = (px - w * 0.5f) / (w * 0.5f), ny = (py - h * 0.5f) / (h * 0.5f);
            float left = -nx + ny, right = nx + ny;
            if (spec.soft == PictureSpec::Soft::LowerLeft || spec.soft == PictureSpec::Soft::Lower)
                alpha *= 1.f - Smooth(-0.2f, 0.85f, left);
            if (spec.soft == PictureSpec::Soft::LowerRight || spec.soft == PictureSpec::Soft::Lower)
                alpha *= 1.f - Smooth(-0.2f, 0.85f, right);
            Put(row + x * 4, c, alpha);
        }
    }
}

// A gradient from color at the top to color2 at the bottom with faint crests in loose rows. The sea
// is drawn at few pixels per unit: it is large and has no detail to lose.
void DrawSea(SDL_Surface* s, const PictureSpec& spec) {
    const float ppu = spec.pixelsPerUnit;
    const float h = static_cast<float>(s->h);
    const Color crest = Color::Lerp(spec.color, Color::White(), 0.5f);
    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = PixelRow(s, y);
        float wy = (static_cast<float>(y) + 0.5f) / ppu;
        Color base =
            Color::Lerp(spec.color, spec.color2, Smooth(0.f, 1.f, (static_cast<float>(y) + 0.5f) / h));
        for (int x = 0; x < s->w; ++x) {
            float wx = (static_cast<float>(x) + 0.5f) / ppu;
            float along = std::sin(kTau * (wx / 2.3f + 0.35f * std::sin(kTau * wy / 3.7f)));
            float across = std::sin(kTau * (wy / 0.9f + 0.08f * std::sin(kTau * wx / 1.7f)));
            float f = along * across;
            Color c = Color::Lerp(base, crest, 0.2f * Smooth(0.86f, 0.98f, f));
            Put(row + x * 4, c.WithAlpha(1.f), 1.f);
        }
    }
}

} // namespace

int PictureSpec::PixelWidth() const {
    return static_cast<int>(std::lround(size.x * pixelsPerUnit));
}

int PictureSpec::PixelHeight() const {
    return static_cast<int>(std::lround(size.y * pixelsPerUnit));
}

SDL_Surface* ProceduralPicture::Draw(const PictureSpec& spec, const std::string& name) {
    int w = spec.PixelWidth(), h = spec.PixelHeight();
    if (w < 1 || h < 1 || w > MaxSide || h > MaxSide) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    const uint32_t seed = NameHash(name);
    SDL_LockSurface(s);
    switch (spec.kind) {
    case PictureSpec::Kind::Tile:
        DrawTile(s, spec, seed);
        break;
    case PictureSpec::Kind::Hint:
        DrawHint(s, spec);
        break;
    case PictureSpec::Kind::Cloud:
        DrawCloud(s, spec, seed);
        break;
    case PictureSpec::Kind::Sea:
        DrawSea(s, spec);
        break;
    case PictureSpec::Kind::Ring:
        DrawRing(s, spec);
        break;
    case PictureSpec::Kind::Glow:
        DrawGlow(s, spec);
        break;
    case PictureSpec::Kind::Panel:
        DrawPanel(s, spec);
        break;
    }
    SDL_UnlockSurface(s);
    return s;
}

} // namespace Engine
