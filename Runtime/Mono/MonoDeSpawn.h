#pragma once
#include "Engine/Core/Behaviour.h"

namespace Kelvo {

// Returns its object to its pool `delay` seconds of game time after each enable. A pending return is
// cancelled when the object is disabled, so it cannot park the copy during its next use.
class MonoDeSpawn : public Engine::Behaviour {
public:
    float delay = 3;
    void DeSpawn();

protected:
    void OnEnable() override;
};

} // namespace Kelvo
