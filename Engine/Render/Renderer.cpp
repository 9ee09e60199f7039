/*
 * Translates between a renderer's stored sorting layer ID and its name whenever the name is used.
 */
#include "Engine/Render/Renderer.h"

#include "Engine/Render/SortingLayer.h"

namespace Engine {

std::string Renderer::SortingLayerName() const {
    return SortingLayer::IDToName(m_SortingLayer);
}

void Renderer::SetSortingLayerName(const std::string& name) {
    m_SortingLayer = SortingLayer::NameToID(name);
}

} // namespace Engine
