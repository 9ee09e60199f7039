#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Layers.h"
#include "Engine/Input/Raycaster.h"

namespace Engine {

// Put on a camera's object: 2D colliders under the pointer become pointer targets. Their sort key is
// the renderer on the collider's object (layer, order), or 0.
class Physics2DRaycaster : public Behaviour, public IRaycaster {
public:
    unsigned EventMask = Layers::Everything;
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
