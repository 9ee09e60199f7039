#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Sprite.h"

namespace Engine {
class Image;
}

namespace Kelvo {

// An image that shows one of two sprites; the image's object shows only while that sprite is set.
class ToggleImage : public Engine::Behaviour {
public:
    Engine::SpritePtr open;
    Engine::SpritePtr close;
    // Its own image when not set.
    Engine::Ref<Engine::Image> img;
    bool _isOpen = false;

    bool isOn() const { return _isOpen; }
    void SetIsOn(bool value);
    // Shows the chosen sprite; does not change _isOpen.
    void SetOpen(bool b);
};

} // namespace Kelvo
