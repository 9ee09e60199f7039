#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kelvo {

// Greys a group of images and labels, and restores them.
class UIToggleGray : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Image>> images;
    std::vector<Engine::Ref<Engine::Text>> labels;
    // The labels' own colours, recorded at wake and again whenever the number of labels changed.
    std::vector<Engine::Color> lblColor;

    // true: default material, recorded colours, outlines on; false: grey material, white labels,
    // outlines off.
    void Toggle(bool enable);

protected:
    void Awake() override;

private:
    void Record();
};

} // namespace Kelvo
