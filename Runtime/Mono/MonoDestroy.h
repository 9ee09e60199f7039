#pragma once
#include "Engine/Core/Behaviour.h"

namespace Kelvo {

// Destroys its object `time` seconds of game time after it starts (when isAuto).
class MonoDestroy : public Engine::Behaviour {
public:
    float time = 1;
    bool isAuto = true;
    void Destroy(float delay);

protected:
    void Start() override;
};

} // namespace Kelvo
