#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector2.h"

namespace Engine {

// An outline around a Text on the same object, drawn while this component is enabled: four copies of
// the text in EffectColor, moved by EffectDistance along both axes, under the text.
class Outline : public Behaviour {
public:
    Color EffectColor{0, 0, 0, 0.5f};
    Vector2 EffectDistance{1.f, -1.f};
    // The copies take the text's alpha as well.
    bool UseGraphicAlpha = true;
};

} // namespace Engine
