/*
 * Sets x and y of a transform's scale or position while keeping its z, and fits sprite sizes into
 * a maximum box.
 */
#include "Runtime/RichText/TextEmojiExt.h"

namespace Kelvo {

void TextEmojiExt::SetScaleXY(Engine::Transform* transform, Engine::Vector2 value) {
    Engine::Vector3 s = transform->LocalScale();
    transform->SetLocalScale({value.x, value.y, s.z});
}

void TextEmojiExt::SetLocalPositionXY(Engine::Transform* transform, Engine::Vector2 value) {
    Engine::Vector3 p = transform->LocalPosition();
    transform->SetLocalPosition({value.x, value.y, p.z});
}

Engine::Vector2 TextEmojiExt::GetRatioSizeByMax(const Engine::Sprite& sprite, float maxWidth, float maxHeight,
                                                float scale) {
    float w = sprite.Width() * scale, h = sprite.Height() * scale;
    auto byWidth = [&] {
        if (w > maxWidth) {
            h *= maxWidth / w;
            w = maxWidth;
        }
    };
    auto byHeight = [&] {
        if (h > maxHeight) {
            w *= maxHeight / h;
            h = maxHeight;
        }
    };
    // The second limit is needed because the first may leave the other side too long, and it can
    // only shrink further. With limits 400 and 200, 800x600 becomes 400x300 by width, then about
    // 267x200 by height.
    if (w >= h) {
        byWidth();
        byHeight();
    } else {
        byHeight();
        byWidth();
    }
    return {w, h};
}

} // namespace Kelvo
