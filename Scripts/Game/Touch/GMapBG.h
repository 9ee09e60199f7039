#pragma once
#include "Engine/Core/Behaviour.h"

namespace Tidewold {

// On the map background: its touches, those no item or cloud takes, go to the map's receiver.
class GMapBG : public Engine::Behaviour {
protected:
    void Start() override;
};

} // namespace Tidewold
