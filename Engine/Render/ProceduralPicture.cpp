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

// A box standing on the ground of a plot: its footprint spans `along` on each side of its centre
// in the direction of the lower right edge, `across` in the direction of the lower left one, and it
// rises from `lift` to `lift + height` (pixels).
struct Box {
    float x, y, along, across, lift, height;
    Color color;
};

// Which face of the box a pixel shows: 0 none, 1 the top, 2 the lower left side, 3 the lower right
// one. The visible point is the highest one on the pixel's line of sight.
int BoxFace(const Box& b, float px, float py) {
    // Ground coordinates: s runs down-right ((1, 0.5) per unit), t up-right ((1, -0.5)).
    const float x = px - b.x, y = py - b.y;
    const float s = (x + 2 * y) * 0.5f, t = (x - 2 * y) * 0.5f;
    // Raising a point by z moves it up the screen: its ground point is (s + z, t - z).
    const float top = std::min({b.across - s, b.along + t, b.lift + b.height});
    const float bottom = std::max({-b.across - s, t - b.along, b.lift});
    if (top < bottom) return 0;
    if (top == b.lift + b.height) return 1;
    return top == b.along + t ? 2 : 3;
}

// Distance in pixels from the segment a-b.
float SegmentDistance(float px, float py, Vector2 a, Vector2 b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float t = std::clamp(((px - a.x) * dx + (py - a.y) * dy) / (dx * dx + dy * dy), 0.f, 1.f);
    return std::hypot(px - a.x - t * dx, py - a.y - t * dy);
}

// Where a building goes up: a packed earth slab with a darker border; a low dashed stone outline of
// the footprint; stakes at its corners with a string between their heads; a pile of stone blocks
// (color2) and planks by the right corner. The middle stays clear for whatever stands on it.
void DrawPlot(SDL_Surface* s, const PictureSpec& spec, uint32_t seed) {
    Diamond dm(s->w, s->h);
    const float h = static_cast<float>(s->h), u = dm.b / 100.f; // u: a pixel of a plot 200 high
    const float border = std::max(2.f, h * 0.022f), band = std::max(3.f, h * 0.09f);
    const Color earth = spec.color, edge = Scale(earth, 0.68f), side = Scale(earth, 0.55f);
    const Color light = Color::Lerp(earth, Color::White(), 0.22f);
    const Color stone = spec.color2, stoneSide = Scale(stone, 0.78f), stoneDark = Scale(stone, 0.6f);
    const Color timber = Color::Lerp(Color(0.62f, 0.43f, 0.25f), earth, 0.15f);
    const Color twine = Color(0.97f, 0.95f, 0.9f);

    // The stone outline and the stakes lie on smaller copies of the diamond.
    const float stoneAt = 0.7f, stakeAt = 0.8f;
    const float stoneWidth = 3.2f * u, stoneHeight = 2.6f * u, dash = dm.a * stoneAt / 9.f;
    const float stakeWidth = 2.4f * u, stakeHeight = 14.f * u;
    const Vector2 stakes[4] = {{0, -dm.b * stakeAt},
                               {-dm.a * stakeAt, 0},
                               {dm.a * stakeAt, 0},
                               {0, dm.b * stakeAt}}; // back to front
    auto head = [&](int i) { return Vector2{stakes[i].x, stakes[i].y - stakeHeight + u}; };
    const std::pair<int, int> strings[4] = {{0, 1}, {0, 2}, {1, 3}, {2, 3}};

    // The pile, back to front, straddling the outline in front of the right corner: stone blocks,
    // and a stack of planks before them.
    const float pileX = dm.a * 0.48f, pileY = dm.b * 0.28f;
    const float v = 1.4f * u, cube = 4.5f * v, plank = 2.f * v;
    const Color plankLight = Color::Lerp(timber, Color::White(), 0.12f);
    const Box pile[] = {
        {pileX + 10 * v, pileY - 6 * v, cube, cube, 0, 2 * cube, stone},
        {pileX + 2 * v, pileY - 5 * v, cube, cube, 0, 2 * cube, stone},
        {pileX + 6 * v, pileY - 5.5f * v, cube, cube, 2 * cube, 2 * cube, stone},
        {pileX + 14 * v, pileY + 1 * v, cube, cube, 0, 2 * cube, stone},
        {pileX - 2 * v, pileY + 6 * v, 15 * v, 3 * v, 0, plank, timber},
        {pileX + 2 * v, pileY + 7 * v, 15 * v, 3 * v, 0, plank, timber},
        {pileX, pileY + 6.5f * v, 14 * v, 3 * v, plank, plank, plankLight},
    };
    const float pileLeft = pileX - 20 * v, pileRight = pileX + 32 * v;
    const float pileTop = pileY - 35 * v, pileBottom = pileY + 22 * v;

    // Everything standing on the earth, for one point: colour and cover.
    auto overlay = [&](float px, float py) -> Color {
        Color c = Color::Clear();
        auto over = [&](Color top, float alpha) {
            const float a = alpha + c.a * (1.f - alpha);
            if (a <= 0) return;
            const float below = c.a * (1.f - alpha) / a;
            c = {top.r * (1.f - below) + c.r * below, top.g * (1.f - below) + c.g * below,
                 top.b * (1.f - below) + c.b * below, a};
        };
        // Stones: a dash on the outline's line, raised a little, with a gap every so often.
        const float along = std::fabs(px) / dash;
        const float phase = along - std::floor(along);
        if (std::fabs(phase - 0.5f) < 0.36f) {
            const float ring = (std::fabs(px) / dm.a + std::fabs(py + stoneHeight) / dm.b - stoneAt) * dm.k;
            const float foot = (std::fabs(px) / dm.a + std::fabs(py) / dm.b - stoneAt) * dm.k;
            if (std::fabs(ring) < stoneWidth * 0.5f)
                over(stone, 1.f);
            else if (std::min(ring, foot) < stoneWidth * 0.5f && std::max(ring, foot) > -stoneWidth * 0.5f)
                over(py > 0 ? stoneDark : stoneSide, 1.f);
        }
        // The string, then the stakes over it.
        for (const auto& [i, j] : strings)
            if (SegmentDistance(px, py, head(i), head(j)) < 0.7f * u) over(twine, 0.9f);
        for (const Vector2& k : stakes) {
            const float dx = px - k.x;
            if (std::fabs(dx) < stakeWidth && py > k.y - stakeHeight && py < k.y + u)
                over(dx < 0 ? Color::Lerp(timber, Color::White(), 0.1f) : Scale(timber, 0.72f), 1.f);
            else if (std::hypot(dx * 0.5f, py - k.y - u) < stakeWidth)
                over(Color::Black(), 0.18f); // its foot's shadow
        }
        if (px > pileLeft && px < pileRight && py > pileTop && py < pileBottom) {
            const float sx = (px - pileX - 6 * v) / (18 * v), sy = (py - pileY - 4 * v) / (7 * v);
            if (sx * sx + sy * sy < 1.f) over(Color::Black(), 0.16f);
            for (const Box& b : pile)
                switch (BoxFace(b, px, py)) {
                case 1:
                    over(Color::Lerp(b.color, Color::White(), 0.15f), 1.f);
                    break;
                case 2:
                    over(Scale(b.color, 0.84f), 1.f);
                    break;
                case 3:
                    over(Scale(b.color, 0.66f), 1.f);
                    break;
                default:
                    break;
                }
        }
        return c;
    };

    for (int y = 0; y < s->h; ++y) {
        uint8_t* row = PixelRow(s, y);
        for (int x = 0; x < s->w; ++x) {
            const float px = static_cast<float>(x) + 0.5f - dm.a, py = static_cast<float>(y) + 0.5f - dm.b;
            const float d = dm.Distance(px, py), depth = -d;
            const float cover = std::clamp(0.5f - d, 0.f, 1.f);
            // Packed earth: a fine speckle and a coarser mottling, fixed per pixel and name.
            auto noise = [&](uint32_t gx, uint32_t gy) {
                uint32_t n = (seed ^ (gx * 73856093u) ^ (gy * 19349663u)) * 2654435761u;
                return static_cast<float>((n >> 24) & 15) / 7.5f - 1.f;
            };
            const uint32_t gx = static_cast<uint32_t>(x), gy = static_cast<uint32_t>(y);
            const float grain = 1.f + noise(gx, gy) * 0.035f + noise(gx / 5 + 977u, gy / 3 + 131u) * 0.03f;
            Color c = Scale(earth, (1.f + 0.1f * (0.5f - static_cast<float>(y) / h)) * grain);
            if (py < 0) c = Color::Lerp(c, light, 0.6f * std::clamp(border * 2.f - depth + 0.5f, 0.f, 1.f));
            if (py >= 0) c = Color::Lerp(c, side, std::clamp(band - depth + 0.5f, 0.f, 1.f));
            c = Color::Lerp(c, edge, std::clamp(border - depth + 0.5f, 0.f, 1.f));
            // Whatever stands on it, sampled four times a pixel for smooth edges; only near the
            // lines and things: most of the plot is bare.
            const float ring = (std::fabs(px) / dm.a + std::fabs(py) / dm.b - stoneAt) * dm.k;
            const float line =
                (std::fabs(px) / dm.a + std::fabs(py + stakeHeight - u) / dm.b - stakeAt) * dm.k;
            bool near = std::fabs(ring) < stoneWidth + stoneHeight || std::fabs(line) < 2 * u ||
                        (px > pileLeft && px < pileRight && py > pileTop && py < pileBottom);
            for (const Vector2& k : stakes)
                near = near || (std::fabs(px - k.x) < 2 * stakeWidth + u && py > k.y - stakeHeight - u &&
                                py < k.y + stakeWidth + 2 * u);
            Color sum = Color::Clear();
            for (int i = 0; i < (near ? 4 : 0); ++i) {
                const Color o = overlay(px + (i % 2 ? 0.25f : -0.25f), py + (i / 2 ? 0.25f : -0.25f));
                sum = {sum.r + o.r * o.a, sum.g + o.g * o.a, sum.b + o.b * o.a, sum.a + o.a};
            }
            // The stakes and the string at the back stand out over the edge.
            float alpha = cover;
            if (sum.a > 0) {
                const Color mix(sum.r / sum.a, sum.g / sum.a, sum.b / sum.a);
                c = cover > 0 ? Color::Lerp(c, mix, sum.a / 4.f) : mix;
                alpha = std::max(cover, sum.a / 4.f);
            }
            Put(row + x * 4, c.WithAlpha(1.f), alpha);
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
    case PictureSpec::Kind::Plot:
        DrawPlot(s, spec, seed);
        break;
    }
    SDL_UnlockSurface(s);
    return s;
}

} // namespace Engine
