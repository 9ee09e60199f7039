/*
 * Builds sprites and turns their pixel regions into texture coordinates.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Render/Texture.h"

namespace Engine {

std::shared_ptr<const Sprite> Sprite::Create(std::string name, std::shared_ptr<Texture> texture,
                                             Rect textureRect, Vector2 pivot, float pixelsPerUnit) {
    // A sprite always has a texture, which lets UvMin and UvMax use it unchecked.
    if (!texture) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->m_Name = std::move(name);
    s->m_Texture = std::move(texture);
    s->m_TextureRect = textureRect;
    s->m_Pivot = pivot;
    // WorldSize divides by this, so zero and negative values become 100.
    s->m_PixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    return s;
}

// A region starting at x = 64 in a texture 256 wide gives u = 0.25.
Vector2 Sprite::UvMin() const {
    return {m_TextureRect.x / static_cast<float>(m_Texture->Width()),
            m_TextureRect.y / static_cast<float>(m_Texture->Height())};
}

Vector2 Sprite::UvMax() const {
    return {m_TextureRect.XMax() / static_cast<float>(m_Texture->Width()),
            m_TextureRect.YMax() / static_cast<float>(m_Texture->Height())};
}

} // namespace Engine
