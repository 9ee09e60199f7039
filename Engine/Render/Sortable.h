#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

namespace Engine {

// A sorting layer and a 16-bit order in it: what renderers, sorting groups and canvases are drawn by.
class Sortable {
public:
    // The scene renderer's bookkeeping; nothing else reads or writes it.
    struct DrawCache {
        uint64_t Version = 0;   // of the tree when ComponentIndex was found
        int ComponentIndex = -1;
        int64_t Frame = -1;     // a sorting group's list belongs to this frame's collection
        int List = -1;
    };
    DrawCache& RenderCache() const { return m_DrawCache; }

    int SortingLayerID() const { return m_SortingLayer; }
    std::string SortingLayerName() const;
    void SetSortingLayerName(const std::string& name);
    void SetSortingLayerID(int id) { m_SortingLayer = id; }
    int SortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int order) {
        m_SortingOrder = static_cast<int16_t>(std::clamp(order, -32768, 32767));
    }

private:
    mutable DrawCache m_DrawCache;
    int m_SortingLayer = 0;
    int16_t m_SortingOrder = 0;
};

} // namespace Engine
