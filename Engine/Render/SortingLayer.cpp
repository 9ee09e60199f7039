/*
 * Maps sorting layer names to ids and back through one table, falling back to Default for unknown
 * input.
 */
#include "Engine/Render/SortingLayer.h"

namespace Engine {

namespace {
// The index is the id, so the order must match the header's constants, and the literal 5 in both
// conversions must match the length.
const char* const kNames[] = {"Default", "Goods", "Hover", "Touch", "UI"};
}

int SortingLayer::NameToID(const std::string& name) {
    for (int i = 0; i < 5; ++i)
        if (name == kNames[i]) return i;
    return Default;
}

std::string SortingLayer::IDToName(int id) {
    return id >= 0 && id < 5 ? kNames[id] : kNames[0];
}

bool SortingLayer::IsValid(const std::string& name) {
    for (auto* n : kNames)
        if (name == n) return true;
    return false;
}

} // namespace Engine
