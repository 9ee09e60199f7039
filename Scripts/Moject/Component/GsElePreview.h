#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"

#include <string>

namespace Tidewold {

class GMapIsland;
class GMapTile;

// The ghost of the item a locked island's cell will hold: its icon, faded (grey unless the island is
// one the player buys), until that island is unlocked.
class GsElePreview : public Engine::Behaviour {
public:
    static constexpr Engine::Color HalfLockColor{1, 1, 1, 0.8f};
    // Above the clouds (order 2 on the same layer), so the ghost shows over the preview haze.
    static constexpr int SortOrder = 3;

    // Shows the tile's designed item; isEP: the tile lies on a purchase island.
    void OnBuild(const GMapTile& tile, bool isEP);

    const std::string& IslandId() const { return _islandId; }
    bool IsFour() const { return isFour; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnFogUnlock(GMapIsland* island);

    std::string _islandId;
    bool isFour = false;
};

} // namespace Tidewold
