#pragma once
#include "Engine/Core/Vector2.h"
#include "Engine/Input/RaycastResult.h"

#include <vector>

namespace Engine {

// Finds what lies under a screen point: canvases (UI) and cameras (2D colliders) register one while
// they are enabled.
class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    virtual void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) = 0;
};

} // namespace Engine
