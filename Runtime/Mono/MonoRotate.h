#pragma once
#include "Engine/Core/Behaviour.h"

namespace Kelvo {

// Spins its object about its local z by speed degrees per second of game time.
class MonoRotate : public Engine::Behaviour {
public:
    float speed = -200;

protected:
    void Update() override;
};

} // namespace Kelvo
