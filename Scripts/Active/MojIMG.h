#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"

namespace Engine {
class Image;
class RectTransform;
} // namespace Engine

namespace Tidewold {

// The goods icon inside an airship's cargo cell.
class MojIMG : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> image;
    Engine::Ref<Engine::RectTransform> mRect;
    int stand = 0; // not used

    // Shows the sprite at its native size, pivoted where the sprite is, so icons whose pivot is off
    // centre still line up in the cell.
    void SetIcon(const Engine::SpritePtr& icon);
};

} // namespace Tidewold
