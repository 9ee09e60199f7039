#pragma once
#include "Engine/Core/Rect.h"
#include "Engine/Core/Vector2.h"

#include <memory>
#include <string>

namespace Engine {

class Texture;

// A region of a texture with a pivot. Its native size is its pixel size, or that divided by
// PixelsPerUnit in world units. Sprites never change once made; they are shared by handle.
class Sprite {
public:
    // pivot is normalised (0..1 from the bottom-left corner of the region).
    static std::shared_ptr<const Sprite> Create(std::string name, std::shared_ptr<Texture> texture,
                                                Rect textureRect, Vector2 pivot = {0.5f, 0.5f},
                                                float pixelsPerUnit = 100.f);

    const std::string& Name() const { return m_Name; }
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    // Where the sprite lies in its texture, in pixels from the texture's top-left corner.
    Rect TextureRect() const { return m_TextureRect; }
    float Width() const { return m_TextureRect.width; }
    float Height() const { return m_TextureRect.height; }
    Vector2 PixelSize() const { return {m_TextureRect.width, m_TextureRect.height}; }
    // In pixels from the bottom-left corner of the region.
    Vector2 Pivot() const { return {m_Pivot.x * m_TextureRect.width, m_Pivot.y * m_TextureRect.height}; }
    Vector2 NormalizedPivot() const { return m_Pivot; }
    float PixelsPerUnit() const { return m_PixelsPerUnit; }
    Vector2 WorldSize() const { return PixelSize() / m_PixelsPerUnit; }
    // Texture coordinates of the region's corners (0..1, v down as SDL has it).
    Vector2 UvMin() const;
    Vector2 UvMax() const;

private:
    Sprite() = default;
    std::string m_Name;
    std::shared_ptr<Texture> m_Texture;
    Rect m_TextureRect;
    Vector2 m_Pivot{0.5f, 0.5f};
    float m_PixelsPerUnit = 100.f;
};

using SpritePtr = std::shared_ptr<const Sprite>;

} // namespace Engine
