#pragma once
#include "Engine/Core/Behaviour.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace Engine {

class RenderQueue;

// Base of everything drawn in the world: a sorting layer and an order in layer (16-bit).
// Subclasses hand their quads to the queue in Draw; the scene renderer calls it in sorted order.
class Renderer : public Behaviour {
public:
    virtual void Draw(RenderQueue& queue) { (void)queue; }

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
