#pragma once
#include "Engine/Render/Sprite.h"

namespace Tidewold {

class Goods;

// A bubble over an item whose output is ready or whose order is pending, shown and hidden by the item.
class IHoverAward {
public:
    virtual ~IHoverAward() = default;
    // Over the item with the reward's picture; count: free cells the reward needs (0 or -1: none).
    virtual void Show(Goods* item, Engine::SpritePtr reward, int count, Engine::SpritePtr badge) = 0;
    // A new badge (none: hidden); picture and count stay.
    virtual void Refresh(Engine::SpritePtr badge) = 0;
    virtual bool IsActive() = 0;
    virtual void SetBadgeAnim(bool isEnable) = 0;
    virtual void Hide() = 0;
};

} // namespace Tidewold
