#pragma once
#include "Engine/Render/Sprite.h"

#include <string>

namespace Kelvo {

// Gives the sprite of an inline icon name, or none.
class IEmojiMgr {
public:
    virtual ~IEmojiMgr() = default;
    virtual Engine::SpritePtr EmojiByName(const std::string& name) = 0;
};

} // namespace Kelvo
