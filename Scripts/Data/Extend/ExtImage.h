#pragma once
#include "Engine/Core/Vector2.h"

namespace Engine {
class Image;
class RectTransform;
class ScrollRect;
} // namespace Engine

namespace Tidewold {

// Icon sizing and list scrolling of the collection book and the gem shop.
class ExtImage {
public:
    static constexpr float AchieveMinWidth = 150.f;
    static constexpr float AchieveMaxHeight = 168.f;

    // Scrolls content so that target sits where content's origin sat.
    static void SnapTo(Engine::ScrollRect* scrollRect, Engine::RectTransform* content,
                       Engine::RectTransform* target);
    // The rectangle takes the pivot of the image's sprite and moves so that the picture stays in
    // place; nothing without a sprite.
    static void SetNativePivot(Engine::Image* target, Engine::RectTransform* rect);
    // Native size, x 0.6 for a four-cell goods, then widened to 150 and capped at 168 high.
    static void SetAchieveSize(Engine::Image* icon, Engine::RectTransform* rect, bool isFour);

    // The size rule of SetAchieveSize on a plain native size.
    static Engine::Vector2 AchieveSize(Engine::Vector2 nativeSize, bool isFour);
};

} // namespace Tidewold
