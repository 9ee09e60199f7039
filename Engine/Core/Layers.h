#pragma once
#include <string>

namespace Engine {

// Object layers (for picking masks): "Default" 0, "UI" 5, "TapMoject" 8.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    static constexpr int TapMoject = 8;

    static int NameToLayer(const std::string& name); // -1 when unknown
    static std::string LayerToName(int layer);
    static constexpr unsigned Mask(int layer) { return 1u << layer; }
    static constexpr unsigned Everything = ~0u;
};

} // namespace Engine
