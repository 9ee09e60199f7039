/*
 * Draws one textured quad for a sprite and holds the sprite and fill state that shape it. Setters
 * compare before storing and mark the vertices dirty only on a real change. Draw starts from the
 * object's rectangle, optionally fits it to the sprite's aspect, then cuts it for a fill, and
 * queues the result.
 */
#include "Engine/UI/Image.h"

#include "Engine/Render/RenderQueue.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Engine {

namespace {

// The largest rectangle of the aspect w : h centred in r; r itself for a sprite without size.
Rect FitAspect(Rect r, float w, float h) {
    if (w <= 0 || h <= 0 || r.width <= 0 || r.height <= 0) return r;
    const float aspect = w / h;
    // A square sprite in a 200 by 100 rectangle has aspect 1, so the width is cut to 100 and x
    // moves right by 50.
    if (r.width > r.height * aspect) {
        const float fit = r.height * aspect;
        r.x += (r.width - fit) / 2;
        r.width = fit;
    } else {
        const float fit = r.width / aspect;
        r.y += (r.height - fit) / 2;
        r.height = fit;
    }
    return r;
}

} // namespace

void Image::SetSprite(SpritePtr sprite) {
    if (sprite == m_Sprite) return;
    m_Sprite = std::move(sprite);
    SetVerticesDirty();
}

void Image::SetSpriteName(const std::string& name) {
    SetSprite(SpriteLibrary::Get(name));
}

void Image::SetFillAmount(float amount) {
    // Clamping comes before the comparison, so setting 1.5 on a full image counts as no change.
    amount = std::clamp(amount, 0.f, 1.f);
    if (amount == m_FillAmount) return;
    m_FillAmount = amount;
    SetVerticesDirty();
}

void Image::SetNativeSize() {
    RectTransform* rt = GetRectTransform();
    // Without a sprite the rectangle keeps its size.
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
    // Fitting must come before the fill, which then takes its share of the fitted width. The white
    // fallback is never fitted.
    if (PreserveAspect && m_Sprite) r = FitAspect(r, sprite->Width(), sprite->Height());
    if (Type == ImageType::Filled) {
        if (m_FillAmount <= 0) return;
        r.width *= m_FillAmount;
        // Width and texture range shrink by the same share, so the sprite is cut and not squeezed:
        // at 0.25, a range of 0.5 to 0.9 ends at 0.6.
        b.x = a.x + (b.x - a.x) * m_FillAmount;
    }
    queue.AddQuad(*sprite->GetTexture(), GetMaterial(), rt->LocalToWorld(), r, a, b, DrawColor(alpha));
}

} // namespace Engine
