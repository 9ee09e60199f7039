#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Material.h"

#include <SDL2/SDL_render.h>

#include <vector>

namespace Engine {

class RenderContext;
class Sprite;
class Texture;

// One frame of drawing into an SDL renderer. Things hand it quads in world space; it maps them to
// pixels through the current view and sends runs of quads that share a texture as one draw call.
// SDL's software renderer fills triangles slowly, so there upright quads go out as copies instead.
class RenderQueue {
public:
    RenderQueue(RenderContext& context, int width, int height);
    ~RenderQueue();

    // World to window pixels (y down) for what follows.
    void SetView(const Affine& worldToPixels);
    const Affine& View() const { return m_View; }

    // A rectangle in the local space of `localToWorld`, textured with the uv range (v down) of the
    // texture; flips swap the uv range.
    void AddQuad(Texture& texture, Material material, const Affine& localToWorld, const Rect& local,
                 Vector2 uvMin, Vector2 uvMax, Color color);
    // The whole sprite over the local rectangle.
    void AddSprite(const Sprite& sprite, Material material, const Affine& localToWorld, const Rect& local,
                   Color color, bool flipX = false, bool flipY = false);

    // A triangle strip in world space (vertex k, k+1 and k+2 make a triangle), each vertex with its own
    // colour, filled with the sprite's middle texel: plain shapes that are no rectangle (trails).
    void AddStrip(const Sprite& sprite, const Vector2* world, const Color* colors, int count);

    // Sends what is pending.
    void Flush();
    // Calls into SDL that draw; runs of quads that share a texture (a GPU renderer's draw calls).
    int DrawCalls() const { return m_DrawCalls; }
    int Batches() const { return m_Batches; }
    int Quads() const { return m_Quads; }

private:
    bool CopyUpright(Texture& texture, bool grey, const SDL_FPoint p[4], Vector2 uvMin, Vector2 uvMax,
                     SDL_Color c);

    RenderContext& m_Context;
    bool m_Software = false;
    float m_Width, m_Height;
    Affine m_View;
    Texture* m_Texture = nullptr;
    bool m_Grey = false;
    std::vector<SDL_Vertex>& m_Vertices;
    std::vector<int>& m_Indices;
    Texture* m_RunTexture = nullptr;
    bool m_RunGrey = false;
    int m_DrawCalls = 0;
    int m_Batches = 0;
    int m_Quads = 0;
};

} // namespace Engine
