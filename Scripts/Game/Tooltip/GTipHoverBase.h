#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Vector3.h"

namespace Tidewold {

// A tip that bobs between two world points in linear legs of TargetDuration each way.
class GTipHoverBase : public Engine::Behaviour {
public:
    Engine::Vector3 targetUp;
    Engine::Vector3 targetDown;
    // The current leg runs towards targetUp.
    bool isTargetUp = true;
    float TargetDuration = 1;
    // Seconds into the current leg.
    float delta = 0;

    // The point of the current leg after `delta` seconds.
    Engine::Vector3 BobPosition() const;

protected:
    void Update() override;
};

} // namespace Tidewold
