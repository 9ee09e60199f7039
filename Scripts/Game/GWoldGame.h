#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

class GMapIsland;
class Goods;

// The island rules of the game scene: when a locked island shows as a preview, what an unlock does
// beyond the island itself, the one camera hint per island the player can now afford, and the
// conversion of an NPC item in place. No state of its own besides Ins.
class GWoldGame : public Kelvo::MonoSingleton<GWoldGame> {
public:
    // Locked islands whose level the player has reached and whose NPC the player owns become
    // previews; the fog edges are redrawn once when any did; then the hint. Each island, the redraw
    // and the hint fail on their own, logged, without stopping the others.
    void IslandPreviewJudge();
    // The whole unlock: the island, its sound, the save mark, the free cells, the worker counter and
    // a save with upload. Nothing (an info line) for an island already open.
    void FogUnlock(GMapIsland* island);
    // Sends the camera to the first magic island in preview the player can pay for and has not been
    // shown yet in this run.
    void FogUnlockTip();
    // Replaces the NPC item with its converted form on the same cell. Nothing, logged, when the item
    // is gone or its cell holds another item by now.
    void ConvertTo(Goods* item);
};

} // namespace Tidewold
