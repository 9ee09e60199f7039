#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kelvo {

// A background, an icon and a label.
class UIAtlas : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> bg;
    Engine::Ref<Engine::Text> label;
    Engine::Ref<Engine::Image> icon;

    void SetText(const std::string& text);
};

} // namespace Kelvo
