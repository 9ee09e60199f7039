#pragma once
#include "Engine/Render/IColored.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Graphic.h"

#include <string>

namespace Engine {

// A sprite stretched over the rectangle (a plain rectangle in the colour without a sprite), or with
// PreserveAspect the largest rectangle of the sprite's own aspect centred inside it. Filled images show
// the left part of the sprite, FillAmount of its width.
class Image : public Graphic, public IFillable {
public:
    enum class ImageType { Simple, Filled };
    enum class FillMethod { Horizontal };

    const SpritePtr& GetSprite() const { return m_Sprite; }
    void SetSprite(SpritePtr sprite);
    // The sprite of that name from the sprite library.
    void SetSpriteName(const std::string& name);

    ImageType Type = ImageType::Simple;
    FillMethod Method = FillMethod::Horizontal;
    // Drawn at the sprite's aspect instead of stretched; the rectangle still takes the taps.
    bool PreserveAspect = false;
    float GetFillAmount() const override { return m_FillAmount; }
    void SetFillAmount(float amount) override;

    // The rectangle takes the sprite's pixel size.
    void SetNativeSize();

    void Draw(RenderQueue& queue, float alpha) override;

private:
    SpritePtr m_Sprite;
    float m_FillAmount = 1.f;
};

} // namespace Engine
