/*
 * Translates between layer names and numbers with fixed, case-sensitive matches; an unknown name
 * gives -1 and an unknown number an empty string.
 */
#include "Engine/Core/Layers.h"

namespace Engine {

int Layers::NameToLayer(const std::string& name) {
    if (name == "Default") return Default;
    if (name == "UI") return UI;
    if (name == "TapMoject") return TapMoject;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    switch (layer) {
    case Default: return "Default";
    case UI: return "UI";
    case TapMoject: return "TapMoject";
    default: return "";
    }
}

} // namespace Engine
