#include "Engine/Render/SpriteRenderer.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/SpriteLibrary.h"

namespace Engine {

void SpriteRenderer::SetSpriteName(const std::string& name) {
    m_Sprite = SpriteLibrary::Get(name);
}

Rect SpriteRenderer::LocalBounds() const {
    if (!m_Sprite) return {};
    float ppu = m_Sprite->PixelsPerUnit();
    Vector2 pivot = m_Sprite->Pivot();
    return Rect(-pivot.x / ppu, -pivot.y / ppu, m_Sprite->Width() / ppu, m_Sprite->Height() / ppu);
}

void SpriteRenderer::Draw(RenderQueue& queue) {
    if (!m_Sprite) return;
    queue.AddSprite(*m_Sprite, m_Material, GetTransform()->LocalToWorld(), LocalBounds(), m_Color, FlipX,
                    FlipY);
}

} // namespace Engine
