#pragma once
#include "Engine/Core/Color.h"

#include <string>

struct SDL_Surface;

namespace Engine {

// The picture of a sprite name that has no picture file: a shape and a colour from the name and a
// short label. The trailing number of a name is its level ("BOX_HHH3" is level 3 of the chain
// "BOX_HHH"): the chain decides the colour and the shape so that a chain looks alike at every level,
// and the level is the label.
class ProceduralSprite {
public:
    static constexpr int Size = 128;

    enum class Shape { Circle, RoundedSquare, Diamond, Hexagon, Octagon, Capsule };

    static std::string ChainOf(const std::string& name);
    static std::string LabelOf(const std::string& name);
    static Color ColorOf(const std::string& name);
    static Shape ShapeOf(const std::string& name);
    // A new Size x Size RGBA surface; the caller frees it.
    static SDL_Surface* Draw(const std::string& name);
};

} // namespace Engine
