#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Engine {
class SceneObject;
}

namespace Tidewold {

// Where the pooled tips of the game scene are put: set in the scene, read by the pooled spawner.
class GWoldTran : public Kelvo::MonoSingleton<GWoldTran> {
public:
    // A world-space canvas drawn by the map camera: reward bubbles, timer tips, hover tips.
    Engine::Ref<Engine::SceneObject> TipCanvasWorld;
    // A plain world object: arrows and count bars.
    Engine::Ref<Engine::SceneObject> TipWorldWorld;
    // The top HUD canvas: reward fly-outs.
    Engine::Ref<Engine::SceneObject> TipCvsTop;
};

} // namespace Tidewold
