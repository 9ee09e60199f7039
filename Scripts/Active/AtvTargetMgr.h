#pragma once
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Sprite.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The level-target activity. The event cycle (opening, levels, its button) is not there yet, so no
// activity ever runs and board items award nothing to it.
class AtvTargetMgr : public Kelvo::MonoSingleton<AtvTargetMgr> {
public:
    // Whether a level-target activity is running.
    static bool IsInAtv();
    // Adds delta to the running activity's exp, flying the icon from the world position to the
    // activity button; nothing when no activity runs.
    static void OnExpAward(int delta, Engine::Vector3 worldPosition, const Engine::SpritePtr& icon);
};

} // namespace Tidewold
