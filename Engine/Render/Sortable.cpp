/*
 * Stores the sorting layer as an id only and converts to and from names on request.
 */
#include "Engine/Render/Sortable.h"

#include "Engine/Render/SortingLayer.h"

namespace Engine {

std::string Sortable::SortingLayerName() const {
    return SortingLayer::IDToName(m_SortingLayer);
}

void Sortable::SetSortingLayerName(const std::string& name) {
    m_SortingLayer = SortingLayer::NameToID(name);
}

} // namespace Engine
