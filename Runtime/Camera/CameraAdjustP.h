#pragma once
#include "Engine/Core/Behaviour.h"

namespace Kelvo {

// Widens a perspective camera's field of view on screens taller than the reference; acts once, when
// it starts.
class CameraAdjustP : public Engine::Behaviour {
public:
    float ManualWidth = 720;
    float ManualHeight = 1280;

protected:
    void Start() override;
};

} // namespace Kelvo
