/*
 * Stores an on/off state through SetIsOn and draws it through SetOpen, which looks up the image
 * when none is set.
 */
#include "Runtime/UI/ToggleImage.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"

namespace Kelvo {

void ToggleImage::SetIsOn(bool value) {
    _isOpen = value;
    SetOpen(value);
}

void ToggleImage::SetOpen(bool b) {
    if (!img) img = GetComponent<Engine::Image>();
    Engine::Image* image = img.Get();
    if (!image) return;
    const Engine::SpritePtr& sprite = b ? open : close;
    image->SetSprite(sprite);
    // A later call with a sprite shows the object again.
    image->GetObject()->SetActive(sprite != nullptr);
}

} // namespace Kelvo
