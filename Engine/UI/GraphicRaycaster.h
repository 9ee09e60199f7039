#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Input/Raycaster.h"

namespace Engine {

class Canvas;

// Put on a canvas: its graphics that take pointer hits become pointer targets while this is enabled.
// Screen-space canvases lie above the world, ordered by canvas sorting and then draw order; a
// world-space canvas sorts with the sprites by its layer and order. Nested canvases with a raycaster
// of their own are left to it.
class GraphicRaycaster : public Behaviour, public IRaycaster {
public:
    void Raycast(Vector2 screenPosition, std::vector<RaycastResult>& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RaycastCanvas(const Canvas& canvas, Vector2 screen, float alpha, bool blocks,
                       std::vector<RaycastResult>& out);
};

} // namespace Engine
