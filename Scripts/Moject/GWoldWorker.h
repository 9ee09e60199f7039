#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The worker pool of the game scene, in the HUD. The avatars, the counter and the hire button come
// with the workers' jobs; so far it only brings the player's worker count up to date at start-up.
class GWoldWorker : public Kelvo::MonoSingleton<GWoldWorker> {
public:
    // Once, by the game scene's start-up, before the board is built: a hired worker whose time ran
    // out while the game was closed is gone again.
    void OnCreate();
    // The HUD's worker counter, after the board gained cells; the counter comes with the workers' jobs.
    void UIWorkerRefresh() {}
};

} // namespace Tidewold
