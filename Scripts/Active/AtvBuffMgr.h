#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The daily buff. Its button, draw and record come with the activity; until then no buff runs.
class AtvBuffMgr : public Kelvo::MonoSingleton<AtvBuffMgr> {
public:
    // Home and mine builds take 0.8 of their time.
    static bool IsBuffBuildUp() { return false; }
    // Crops cool down in half the time.
    static bool IsBuffReapUp() { return false; }
    // Job speed-ups may be paid in coins.
    static bool IsBuffCoinUp() { return false; }
};

} // namespace Tidewold
