#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

namespace Engine {

// A sorting layer and a 16-bit order in it: what renderers, sorting groups and canvases are drawn by.
class Sortable {
public:
    int SortingLayerID() const { return m_SortingLayer; }
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    void SetSortingLayerID(int id) { m_SortingLayer = id; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) {
        m_SortingOrder = static_cast<int16_t>(std::clamp(order, -32768, 32767));
    }

private:
    int m_SortingLayer = 0;
    int16_t m_SortingOrder = 0;
};

} // namespace Engine
