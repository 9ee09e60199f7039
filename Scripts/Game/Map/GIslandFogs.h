#pragma once
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"

namespace Engine {
class Transform;
}

namespace Tidewold {

class GIslandCloud;
class GMapIsland;

// The fog of one island that is not open: one cloud per design tile, as children of this object
// (named by the island id, under the map's fog parent). The clouds go when the island unlocks.
class GIslandFogs : public Engine::Behaviour {
public:
    // Clouds stand this far above their cell's tile.
    static constexpr float CloudRise = 0.15f;

    Engine::Ref<GMapIsland> mIsland;

    // Moves under GMapMap::TranFog and puts a cloud over every tile of the island, in design order.
    void Init(GMapIsland* island);
    // The edge look of every cloud, from whether its lower and left neighbours are fogged.
    void FogReBuild();
    // The cell center + delta has a tile of a locked island (islet cells are never fogged).
    static bool HasTileOrFog(Engine::Vector2Int center, Engine::Vector2Int delta);
    // Handler of EvIsland::OnFogUnlock: the unlock of this island removes every cloud.
    void OnUnlock(GMapIsland* island);

    // The fog sprite of a locked cloud: 0..2 (picked at random) inside, 3 with only the left
    // neighbour fogged, 4 with only the lower one, 5 with neither.
    static int EdgeSprite(bool down, bool left);

    // A pooled cloud under parent, over the tile's cell. None for a tile the board has not built (the
    // build logged it).
    static GIslandCloud* AddCloud(Engine::Transform* parent, const DMapTile& tile);
    // Puts the fog object under the map's fog parent; an error line when the map has none.
    static void PlaceUnderFog(Engine::Behaviour& fogs);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tidewold
