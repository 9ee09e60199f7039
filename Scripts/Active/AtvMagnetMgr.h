#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The magnet activity. Its HUD widget and the count-down of magnet time come with the activity;
// until then the magnet is never in effect.
class AtvMagnetMgr : public Kelvo::MonoSingleton<AtvMagnetMgr> {
public:
    // Hold-to-magnet gestures made without magnet time (the board opens the shop on some of them).
    int tipTime = 0;
    // Set by the board at each hold-to-magnet gesture: the magnet is being used.
    bool isFuncActive = false;

    // The widget shows and magnet time is left.
    bool IsEffective() const { return false; }
};

} // namespace Tidewold
