#pragma once
#include <string>

namespace Engine {

// Sorting layers, bottom to top: "Default", "Goods", "Hover", "Touch", "UI". A layer's id is its value.
class SortingLayer {
public:
    static constexpr int Default = 0;
    static constexpr int Goods = 1;
    static constexpr int Hover = 2;
    static constexpr int Touch = 3;
    static constexpr int UI = 4;

    static int NameToID(const std::string& name); // Default for an unknown name
    static std::string IDToName(int id);
    static bool IsValid(const std::string& name);
};

} // namespace Engine
