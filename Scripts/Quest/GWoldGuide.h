#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The tutorial toolkit of the game scene. Only its mask flag exists so far: the board reads it to
// know whether resting items keep their layer.
class GWoldGuide : public Kelvo::MonoSingleton<GWoldGuide> {
public:
    // True while the tutorial's dimming mask is shown.
    bool isInGuide = false;
};

} // namespace Tidewold
