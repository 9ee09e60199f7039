#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"

namespace Tidewold {

class GMapIslet;

// The fog of the islet: one cloud per closed cell, as children of this object (named by the islet
// id, under the map's fog parent).
class GIsletFogs : public Engine::Behaviour {
public:
    Engine::Ref<GMapIslet> m_Islet;

    // Moves under GMapMap::TranFog and puts a cloud over every islet tile that is not open, in order.
    void Init(GMapIslet* islet);
    // The clouds over cells opened since go; the focus cloud shows the focus haze, every other its
    // edges.
    void FogReBuild();
    // The cell center + delta has a tile that is not an open islet cell (island cells count as fog,
    // whatever their state).
    bool HasTileOrFog(Engine::Vector2Int center, Engine::Vector2Int delta) const;
};

} // namespace Tidewold
