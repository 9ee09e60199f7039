#pragma once
#include "Runtime/Mono/MonoSingleton.h"
#include "Scripts/Events/EvTypes.h"

namespace Tidewold {

// The daily buff. Its button and draw come with the activity; the buff recorded in the save runs
// from its trigger until its end.
class AtvBuffMgr : public Kelvo::MonoSingleton<AtvBuffMgr> {
public:
    // Home and mine builds take 0.8 of their time.
    static bool IsBuffBuildUp() { return IsRunning(BufferType::BuildUp); }
    // Crops cool down in half the time.
    static bool IsBuffReapUp() { return IsRunning(BufferType::ReapUp); }
    // Job speed-ups may be paid in coins.
    static bool IsBuffCoinUp() { return IsRunning(BufferType::CoinUp); }

    // The saved buff is of this kind and now lies in [Trigger, Time).
    static bool IsRunning(BufferType type);
};

} // namespace Tidewold
