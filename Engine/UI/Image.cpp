#include "Engine/UI/Image.h"

#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetSpriteName(const std::string& name) {
    SetSprite(SpriteLibrary::Get(name));
}

void Image::SetFillAmount(float amount) {
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    if (!rt || !m_Sprite) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, m_Sprite->Width());
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, m_Sprite->Height());
}

void Image::Draw(RenderQueue& queue, float alpha) {
    RectTransform* rt = GetRectTransform();
    if (!rt) return;
    const SpritePtr& sprite = m_Sprite ? m_Sprite : SpriteLibrary::White();
    if (!sprite) return;
    Rect r = rt->GetRect();
    Vector2 a = sprite->UvMin(), b = sprite->UvMax();
    if (Type == ImageType::Filled) {
        if (m_FillAmount <= 0) return;
        r.width *= m_FillAmount;
        b.x = a.x + (b.x - a.x) * m_FillAmount;
    }
    queue.AddQuad(*sprite->GetTexture(), GetMaterial(), rt->LocalToWorld(), r, a, b, DrawColor(alpha));
}

} // namespace Engine
