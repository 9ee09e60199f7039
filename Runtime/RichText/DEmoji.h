#pragma once
#include "Engine/Core/Vector2.h"
#include "Engine/Render/Sprite.h"

namespace Kelvo {

// One inline image of a TextEmoji.
struct DEmoji {
    Engine::SpritePtr sprite;
    Engine::Vector2 size;  // width and height in the text's units
    Engine::Vector2 scale; // the image's local scale
    bool isCenter = false;
};

} // namespace Kelvo
