/*
 * Puts a sprite on the cell's image and resets the rectangle to fit it, logging an error when a
 * part is missing.
 */
#include "Scripts/Active/MojIMG.h"

#include "Engine/Core/Log.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Tidewold {

void MojIMG::SetIcon(const Engine::SpritePtr& icon) {
    Engine::Image* img = image.Get();
    Engine::RectTransform* rect = mRect.Get();
    if (!img || !rect) {
        Engine::Log::Error("MojIMG.SetIcon on {}: no image or rectangle", Name());
        return;
    }
    // Assigned before the null check, so a null icon also replaces the old sprite.
    img->SetSprite(icon);
    if (!icon) {
        Engine::Log::Error("MojIMG.SetIcon on {}: no sprite", Name());
        return;
    }
    img->SetNativeSize();
    rect->SetPivot(icon->NormalizedPivot());
    rect->SetLocalScale(Engine::Vector3::One());
    rect->SetLocalPosition(Engine::Vector3());
}

} // namespace Tidewold
