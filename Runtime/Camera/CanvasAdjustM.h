#pragma once
#include "Engine/Core/Behaviour.h"

namespace Kelvo {

// Matches the canvas to the screen's width on screens taller than the reference, else to its height;
// acts once, when it starts, on a scaler that blends width and height.
class CanvasAdjustM : public Engine::Behaviour {
protected:
    void Start() override;
};

} // namespace Kelvo
