#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Render/Sortable.h"

namespace Engine {

class RenderQueue;

// Base of everything drawn in the world: a sorting layer and an order in layer (16-bit).
// Subclasses hand their quads to the queue in Draw; the scene renderer calls it in sorted order.
class Renderer : public Behaviour, public Sortable {
public:
    virtual void Draw(RenderQueue& queue) { (void)queue; }
};

} // namespace Engine
