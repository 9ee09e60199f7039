/*
 * Converts a sorting group's layer between id and name; an id out of range reads as "Default".
 */
#include "Engine/Render/SortingGroup.h"

#include "Engine/Render/SortingLayer.h"

namespace Engine {

std::string SortingGroup::SortingLayerName() const {
    return SortingLayer::IDToName(m_SortingLayer);
}

void SortingGroup::SetSortingLayerName(const std::string& name) {
    m_SortingLayer = SortingLayer::NameToID(name);
}

} // namespace Engine
