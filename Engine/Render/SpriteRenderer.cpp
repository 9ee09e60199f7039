/*
 * Sizes the current sprite in local units from its pixels, and passes that rectangle with the
 * object's transform, colour, material and flips to the render queue. WorldBounds and Draw both
 * start from LocalBounds and LocalToWorld, so the reported bounds follow what is queued.
 */
#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/SpriteLibrary.h"

#include <algorithm>

namespace Engine {

void SpriteRenderer::SetSpriteName(const std::string& name) {
    SetSprite(SpriteLibrary::Get(name));
}

Rect SpriteRenderer::LocalBounds() const {
    if (!m_Sprite) return {};
    float ppu = m_Sprite->PixelsPerUnit();
    Vector2 pivot = m_Sprite->Pivot();
    // Puts the pivot on the local origin: 64x32 pixels with pivot (32, 16) at 32 pixels per unit
    // give (-1, -0.5, 2, 1).
    return Rect(-pivot.x / ppu, -pivot.y / ppu, m_Sprite->Width() / ppu, m_Sprite->Height() / ppu);
}

bool SpriteRenderer::WorldBounds(Rect& out) {
    if (!m_Sprite) return false;
    Affine m = GetTransform()->LocalToWorld();
    Rect local = LocalBounds();
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    // Under rotation or mirroring any corner can become the extreme one, so all four are
    // transformed.
    for (Vector2 p : {Vector2{local.x, local.y}, Vector2{local.XMax(), local.y}, Vector2{local.x, local.YMax()},
                      Vector2{local.XMax(), local.YMax()}}) {
        float x = m.a * p.x + m.b * p.y + m.tx, y = m.c * p.x + m.d * p.y + m.ty;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    }
    out = Rect(minX, minY, maxX - minX, maxY - minY);
    return true;
}

void SpriteRenderer::Draw(RenderQueue& queue) {
    if (!m_Sprite) return;
    queue.AddSprite(*m_Sprite, m_Material, GetTransform()->LocalToWorld(), LocalBounds(), m_Color, FlipX,
                    FlipY);
}

} // namespace Engine
