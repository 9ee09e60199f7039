#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/Sortable.h"

namespace Engine {

class RenderQueue;

// Base of everything drawn in the world: a sorting layer and an order in layer (16-bit).
// Subclasses hand their quads to the queue in Draw; the scene renderer calls it in sorted order.
class Renderer : public Behaviour, public Sortable {
public:
    Renderer() { SetDrawRole(DrawRole::Renderer); }
    virtual void Draw(RenderQueue& queue) { (void)queue; }
    // A world rectangle that holds everything Draw would draw, for culling against the cameras; false
    // when the renderer cannot tell (it is then always drawn, and asked again next frame). The answer
    // is kept while the transform stays put: a renderer whose drawing changes otherwise calls
    // DrawBoundsChanged.
    virtual bool WorldBounds(Rect& out) {
        (void)out;
        return false;
    }
};

} // namespace Engine
