#pragma once
#include "Runtime/Mono/MonoSingleton.h"

#include <string>

namespace Tidewold {

// The tutorial toolkit of the game scene. Only its mask flag and its drag lock checks exist so far:
// the board reads the flag to know whether resting items keep their layer, the touch layer asks the
// checks before a pick-up and a drop.
class GWoldGuide : public Kelvo::MonoSingleton<GWoldGuide> {
public:
    // True while the tutorial's dimming mask is shown.
    bool isInGuide = false;

    // May the item on this cell be picked up, may the held item be dropped on this cell. The drag
    // lock comes with the tutorial's steps; until then no cell is locked.
    bool LockGridFromCheck(const std::string& key) const {
        (void)key;
        return true;
    }
    bool LockGridToCheck(const std::string& key) const {
        (void)key;
        return true;
    }
};

} // namespace Tidewold
