#pragma once
#include "Engine/Render/Renderer.h"

#include <string>

namespace Engine {

// Draws the particles of the ParticleSystem on its object with a sprite (by name; procedural when it has
// no picture) at the renderer's sorting layer and order, in the sprite renderers' pass.
class ParticleSystemRenderer : public Renderer {
public:
    std::string Sprite = "particle";
    void Draw(RenderQueue& queue) override;
};

} // namespace Engine
