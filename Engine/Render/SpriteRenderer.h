#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/IColored.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Sprite.h"

#include <string>

namespace Engine {

// Draws a sprite at its native world size around the object's position, tinted by a colour.
class SpriteRenderer : public Renderer, public IColored {
public:
    const SpritePtr& GetSprite() const { return m_Sprite; }
    void SetSprite(SpritePtr sprite) {
        m_Sprite = std::move(sprite);
        DrawBoundsChanged();
    }
    // The sprite of that name from the sprite library (a picture file or drawn from the name).
    void SetSpriteName(const std::string& name);

    Color GetColor() const override { return m_Color; }
    void SetColor(const Color& color) override { m_Color = color; }

    Material GetMaterial() const { return m_Material; }
    void SetMaterial(Material material) { m_Material = material; }

    bool FlipX = false;
    bool FlipY = false;

    // The sprite's rectangle in local units (empty without a sprite).
    Rect LocalBounds() const;

    void Draw(RenderQueue& queue) override;
    bool WorldBounds(Rect& out) override;

private:
    SpritePtr m_Sprite;
    Color m_Color = Color::White();
    Material m_Material = Material::Default;
};

} // namespace Engine
