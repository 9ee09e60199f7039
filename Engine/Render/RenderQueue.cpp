/*
 * Turns world-space quads and strips into SDL draw calls, mapping them to pixels at once and
 * dropping what lies outside the window. Geometry collects in buffers borrowed from the context
 * until the texture or the grey flag changes, then Flush sends it. On the software renderer
 * upright quads bypass the buffers through CopyUpright, which flushes first so that the drawing
 * order holds. Pending textures are held by plain pointer, so they must outlive the next Flush, at
 * the latest the one in the destructor.
 */
#include "Engine/Render/RenderQueue.h"

#include "Engine/Render/RenderContext.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Far below what a pixel shows, well above float error at frame coordinates in the thousands.
constexpr float kPixelSnap = 1e-3f;

float SnapToPixel(float v) {
    float whole = std::round(v);
    return std::fabs(v - whole) < kPixelSnap ? whole : v;
}

} // namespace

RenderQueue::RenderQueue(RenderContext& context, int width, int height)
    : m_Context(context), m_Width(static_cast<float>(width)), m_Height(static_cast<float>(height)),
      m_Vertices(context.Vertices()), m_Indices(context.Indices()) {
    // If SDL cannot describe the renderer, it counts as not software and everything goes out as
    // geometry.
    SDL_RendererInfo info;
    m_Software = SDL_GetRendererInfo(context.Renderer(), &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // The buffers belong to the context, so only one queue may use them at a time; clearing keeps
    // their capacity.
    m_Vertices.clear();
    m_Indices.clear();
}

RenderQueue::~RenderQueue() {
    Flush();
}

void RenderQueue::SetView(const Affine& worldToPixels) {
    // Needs no flush, because pending vertices are already in pixels.
    m_View = worldToPixels;
}

void RenderQueue::AddQuad(Texture& texture, Material material, const Affine& localToWorld, const Rect& local,
                          Vector2 uvMin, Vector2 uvMax, Color color) {
    if (color.a <= 0.f || local.width == 0.f || local.height == 0.f) return;
    Affine m = m_View * localToWorld;
    const Vector2 corners[4] = {
        {local.x, local.y}, {local.x, local.YMax()}, {local.XMax(), local.YMax()}, {local.XMax(), local.y}};
    // Bottom edge of the rectangle takes the bottom of the uv range (uvMax.y, v runs down).
    const Vector2 uvs[4] = {{uvMin.x, uvMax.y}, {uvMin.x, uvMin.y}, {uvMax.x, uvMin.y}, {uvMax.x, uvMax.y}};
    SDL_FPoint p[4];
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (int i = 0; i < 4; ++i) {
        p[i].x = m.a * corners[i].x + m.b * corners[i].y + m.tx;
        p[i].y = m.c * corners[i].x + m.d * corners[i].y + m.ty;
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        minY = std::min(minY, p[i].y);
        maxY = std::max(maxY, p[i].y);
    }
    if (maxX < 0 || maxY < 0 || minX > m_Width || minY > m_Height) return;

    bool grey = material == Material::Grey;
    if (grey) {
        // A coloured tint would colour the grey pixels again, so it is replaced by its luminance:
        // pure red becomes a grey of 0.3.
        float l = color.r * 0.3f + color.g * 0.59f + color.b * 0.11f;
        color = {l, l, l, color.a};
    }
    SDL_Color c{Color::ToByte(color.r), Color::ToByte(color.g), Color::ToByte(color.b),
                Color::ToByte(color.a)};
    ++m_Quads;
    // The run fields count batches as if every quad were geometry, while m_Texture and m_Grey
    // below follow only what is buffered.
    if (&texture != m_RunTexture || grey != m_RunGrey) {
        m_RunTexture = &texture;
        m_RunGrey = grey;
        ++m_Batches;
    }
    // Only a transform without rotation or shear can go out as a rectangle copy.
    if (m_Software && std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f &&
        CopyUpright(texture, grey, p, uvMin, uvMax, c))
        return;
    if (&texture != m_Texture || grey != m_Grey) {
        // Flush reads m_Texture and m_Grey, so it must run before they change.
        Flush();
        m_Texture = &texture;
        m_Grey = grey;
    }
    int base = static_cast<int>(m_Vertices.size());
    for (int i = 0; i < 4; ++i)
        m_Vertices.push_back(SDL_Vertex{p[i], c, SDL_FPoint{uvs[i].x, uvs[i].y}});
    // Two triangles share the diagonal from corner 0 to corner 2; a second quad has base 4 and
    // adds 4, 5, 6, 4, 6, 7.
    for (int i : {0, 1, 2, 0, 2, 3})
        m_Indices.push_back(base + i);
}

bool RenderQueue::CopyUpright(Texture& texture, bool grey, const SDL_FPoint p[4], Vector2 uvMin,
                              Vector2 uvMax, SDL_Color c) {
    // p[0] is the bottom-left corner and p[2] the top-right one of the local rectangle.
    int flip = SDL_FLIP_NONE;
    if (p[2].x < p[0].x) flip |= SDL_FLIP_HORIZONTAL;
    if (p[2].y > p[0].y) flip |= SDL_FLIP_VERTICAL;
    if (uvMin.x > uvMax.x) {
        std::swap(uvMin.x, uvMax.x);
        // Toggled rather than set, so that a mirrored transform and a mirrored uv range cancel
        // out.
        flip ^= SDL_FLIP_HORIZONTAL;
    }
    if (uvMin.y > uvMax.y) {
        std::swap(uvMin.y, uvMax.y);
        flip ^= SDL_FLIP_VERTICAL;
    }
    SDL_Texture* t = m_Context.Get(texture, grey);
    // Geometry would need the same texture, so a failure here ends the quad.
    if (!t) return true;
    Flush();
    float tw = static_cast<float>(texture.Width()), th = static_cast<float>(texture.Height());
    SDL_Rect src{static_cast<int>(std::lround(uvMin.x * tw)), static_cast<int>(std::lround(uvMin.y * th)), 0,
                 0};
    // The size comes from the two rounded edges, so neighbouring cells meet without gap or
    // overlap: on 10 texels, 0.25 to 0.5 becomes 3 to 5, a width of 2.
    src.w = static_cast<int>(std::lround(uvMax.x * tw)) - src.x;
    src.h = static_cast<int>(std::lround(uvMax.y * th)) - src.y;
    if (src.w <= 0 || src.h <= 0) return true;
    // SDL truncates the copy rectangle to whole pixels, and a size that is not the source's takes its
    // scaled blitter at several times the cost: 63.99998 must stay 64, and 99.99998 start at 100.
    SDL_FRect dst{SnapToPixel(std::min(p[0].x, p[2].x)), SnapToPixel(std::min(p[0].y, p[2].y)),
                  SnapToPixel(std::fabs(p[2].x - p[0].x)), SnapToPixel(std::fabs(p[2].y - p[0].y))};
    // The tint is state of the SDL texture, so each copy sets it anew and Flush puts it back to
    // white.
    SDL_SetTextureColorMod(t, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t, c.a);
    if (flip == SDL_FLIP_NONE)
        SDL_RenderCopyF(m_Context.Renderer(), t, &src, &dst);
    else
        SDL_RenderCopyExF(m_Context.Renderer(), t, &src, &dst, 0, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    ++m_DrawCalls;
    return true;
}

void RenderQueue::AddSprite(const Sprite& sprite, Material material, const Affine& localToWorld,
                            const Rect& local, Color color, bool flipX, bool flipY) {
    Vector2 a = sprite.UvMin(), b = sprite.UvMax();
    // Swapping the uvs instead of the corners leaves the rectangle and its culling unchanged.
    if (flipX) std::swap(a.x, b.x);
    if (flipY) std::swap(a.y, b.y);
    AddQuad(*sprite.GetTexture(), material, localToWorld, local, a, b, color);
}

void RenderQueue::AddStrip(const Sprite& sprite, const Vector2* world, const Color* colors, int count) {
    if (count < 3 || !sprite.GetTexture()) return;
    Texture& texture = *sprite.GetTexture();
    const Affine& m = m_View;
    auto toPixels = [&m](Vector2 w) { return SDL_FPoint{m.a * w.x + m.b * w.y + m.tx, m.c * w.x + m.d * w.y + m.ty}; };
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    bool visible = false;
    for (int i = 0; i < count; ++i) {
        SDL_FPoint p = toPixels(world[i]);
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
        visible = visible || colors[i].a > 0.f;
    }
    if (!visible || maxX < 0 || maxY < 0 || minX > m_Width || minY > m_Height) return;
    // A strip has count - 2 triangles, counted in pairs and rounded up: 5 vertices make 3
    // triangles, so 2 quads.
    m_Quads += (count - 1) / 2;
    if (&texture != m_RunTexture || m_RunGrey) {
        m_RunTexture = &texture;
        m_RunGrey = false;
        ++m_Batches;
    }
    if (&texture != m_Texture || m_Grey) {
        Flush();
        m_Texture = &texture;
        m_Grey = false;
    }
    // Sampling the middle of the sprite keeps every vertex on the same texel.
    const Vector2 uvMid = (sprite.UvMin() + sprite.UvMax()) * 0.5f;
    const int base = static_cast<int>(m_Vertices.size());
    for (int i = 0; i < count; ++i) {
        const Color& c = colors[i];
        m_Vertices.push_back(SDL_Vertex{
            toPixels(world[i]),
            SDL_Color{Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)},
            SDL_FPoint{uvMid.x, uvMid.y}});
    }
    // Neighbouring triangles share two vertices: 4 vertices give 0, 1, 2 and 1, 2, 3.
    for (int k = 0; k + 2 < count; ++k)
        for (int i : {k, k + 1, k + 2})
            m_Indices.push_back(base + i);
}

void RenderQueue::Flush() {
    if (m_Indices.empty() || !m_Texture) {
        m_Vertices.clear();
        m_Indices.clear();
        return;
    }
    // If the context has no texture to give, the pending geometry is dropped and no call is
    // counted.
    SDL_Texture* t = m_Context.Get(*m_Texture, m_Grey);
    if (t) {
        // Geometry carries its colour in the vertices.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
        SDL_RenderGeometry(m_Context.Renderer(), t, m_Vertices.data(), static_cast<int>(m_Vertices.size()),
                           m_Indices.data(), static_cast<int>(m_Indices.size()));
        ++m_DrawCalls;
    }
    m_Vertices.clear();
    m_Indices.clear();
}

} // namespace Engine
