#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Engine {
class RectTransform;
}

namespace Tidewold {

// The HUD root of the game scene. For now only the parent of temporary flying copies (a recycled
// worker's icon); its button groups and badge pulse come with the HUD's buttons.
class GUIGame : public Kelvo::MonoSingleton<GUIGame> {
public:
    Engine::Ref<Engine::RectTransform> TransOther;
};

} // namespace Tidewold
