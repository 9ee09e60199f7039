#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The island rules of the game scene. Which locked islands show as previews is judged again after
// a merge completes an NPC; the rules themselves come with the islands.
class GWoldGame : public Kelvo::MonoSingleton<GWoldGame> {
public:
    void IslandPreviewJudge() {}
    // Points the player at an island that new magic can open; the pointer comes with the islands.
    void FogUnlockTip() {}
};

} // namespace Tidewold
