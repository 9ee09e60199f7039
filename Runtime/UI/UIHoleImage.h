#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Image;
}

namespace Kelvo {

// The images of a highlight hole; no behaviour of its own.
class UIHoleImage : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Image> ico;
    Engine::Ref<Engine::Image> mask;
    Engine::Ref<Engine::Image> gray;
};

} // namespace Kelvo
