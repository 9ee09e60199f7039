#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Render/Sortable.h"

namespace Engine {

// Draws the renderers of its subtree as one unit at the group's sorting layer and order; inside the
// group they sort among themselves by their own keys.
class SortingGroup : public Behaviour, public Sortable {
public:
    SortingGroup() { SetDrawRole(DrawRole::SortingGroup); }
};

} // namespace Engine
