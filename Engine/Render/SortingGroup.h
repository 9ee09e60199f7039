#pragma once
#include "Engine/Core/Behaviour.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Engine {

// Draws the renderers of its subtree as one unit at the group's sorting layer and order; inside the
// group they sort among themselves by their own keys.
class SortingGroup : public Behaviour {
public:
    int SortingLayerID() const { return m_SortingLayer; }
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    void SetSortingLayerID(int id) { m_SortingLayer = id; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) { m_SortingOrder = static_cast<int16_t>(std::clamp(order, -32768, 32767)); }

private:
    int m_SortingLayer = 0;
    int16_t m_SortingOrder = 0;
};

} // namespace Engine
