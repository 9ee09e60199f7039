#pragma once
#include "Engine/Core/Behaviour.h"

namespace Kelvo {

// Deactivates its object `delay` seconds of game time after each enable (when deFromEnable). A pending
// deactivation is cancelled when the object is disabled.
class MonoActive : public Engine::Behaviour {
public:
    float delay = 0.3f;
    bool deFromEnable = true;
    void DeActive(float after);
    void DeActiveNow();

protected:
    void OnEnable() override;
};

} // namespace Kelvo
