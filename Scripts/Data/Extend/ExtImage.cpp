/*
 * Adjusts UI rectangles for lists and pictures: scrolling to a target, matching a sprite's pivot
 * and keeping icons within size limits. No state is kept between calls, and a null pointer makes a
 * call return without a change.
 */
#include "Scripts/Data/Extend/ExtImage.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"

#include <algorithm>

namespace Tidewold {

void ExtImage::SnapTo(Engine::ScrollRect* scrollRect, Engine::RectTransform* content,
                      Engine::RectTransform* target) {
    if (!scrollRect || !content || !target) return;
    // Brings the layout up to date before positions are read; a list filled this frame could
    // otherwise give stale ones.
    Engine::Canvas::ForceUpdateCanvases();
    const Engine::Transform* view = scrollRect->GetTransform();
    const Engine::Vector3 a = view->InverseTransformPoint(content->Position());
    const Engine::Vector3 b = view->InverseTransformPoint(target->Position());
    // With the origin at y 0 and the target at y -300 in view space, the anchored y becomes 300.
    content->SetAnchoredPosition({a.x - b.x, a.y - b.y});
}

void ExtImage::SetNativePivot(Engine::Image* target, Engine::RectTransform* rect) {
    if (!target || !rect || !target->GetSprite()) return;
    const Engine::Sprite& sprite = *target->GetSprite();
    const Engine::Vector2 p = sprite.Pivot();
    const float u = sprite.PixelsPerUnit();
    const Engine::Vector2 s = sprite.WorldSize();
    // Pixels over pixels: a sprite 1 unit wide at 100 pixels per unit with its pivot at pixel 25
    // gives 0.25.
    const Engine::Vector2 n{p.x / (u * s.x), p.y / (u * s.y)};
    const float w = rect->Width(), h = rect->Height();
    // Read before SetPivot overwrites it, since the shift needs the old pivot.
    const Engine::Vector2 o = rect->Pivot();
    rect->SetPivot(n);
    Engine::Vector3 pos = rect->LocalPosition();
    rect->SetLocalPosition({pos.x - w * (o.x - n.x) * 0.5f, pos.y - h * (o.y - n.y) * 0.5f, pos.z});
}

void ExtImage::SetAchieveSize(Engine::Image* icon, Engine::RectTransform* rect, bool isFour) {
    if (!icon || !rect) return;
    icon->SetNativeSize();
    const Engine::Vector2 size = AchieveSize(rect->Size(), isFour);
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(Engine::RectTransform::Axis::Vertical, size.y);
}

Engine::Vector2 ExtImage::AchieveSize(Engine::Vector2 size, bool isFour) {
    if (isFour) size = {size.x * 0.6f, size.y * 0.6f};
    if (size.x < AchieveMinWidth) {
        // A zero width takes the largest growth rather than dividing by zero.
        const float grow = size.x > 0 ? std::min(AchieveMinWidth / size.x, 1.5f) : 1.5f;
        // 120 x 100 grows by 1.25 to 150 x 125; 50 x 100 would need 3, so its height stops at 150.
        size = {AchieveMinWidth, size.y * grow};
    }
    if (size.y > AchieveMaxHeight) size.y = AchieveMaxHeight;
    return size;
}

} // namespace Tidewold
