#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The facade over the item function tips (gather, mining, build, crop) of the game scene. The tips
// themselves come with the jobs and workers; until then there is nothing to open or close.
class GWoldFuncTip : public Kelvo::MonoSingleton<GWoldFuncTip> {
public:
    // A tap on the empty map or on fog closes whatever tip is open.
    void HideTipOnTapDown();
};

} // namespace Tidewold
