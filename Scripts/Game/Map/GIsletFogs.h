#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Tidewold {

class GMapIslet;

// The fog of the islet: one cloud per closed cell, as children of this object (named by the islet
// id, under the map's fog parent).
class GIsletFogs : public Engine::Behaviour {
public:
    // Moves under GMapMap::TranFog and puts a cloud over every islet tile that is not open, in order.
    void Init(GMapIslet* islet);

private:
    Engine::Ref<GMapIslet> m_Islet;
};

} // namespace Tidewold
