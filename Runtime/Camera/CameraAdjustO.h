#pragma once
#include "Engine/Core/Behaviour.h"

namespace Kelvo {

// Keeps the visible half-width of an orthographic camera at expectedFieldWidth world units on screens
// narrower than the reference; acts once, when it starts.
class CameraAdjustO : public Engine::Behaviour {
public:
    float ManualWidth = 720;
    float ManualHeight = 1280;
    float expectedFieldWidth = 3.6f;

protected:
    void Start() override;
};

} // namespace Kelvo
