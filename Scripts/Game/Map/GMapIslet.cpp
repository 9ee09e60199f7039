#include "Scripts/Game/Map/GMapIslet.h"

#include "Scripts/Game/Grid/GMapGrid.h"

namespace Tidewold {

bool GMapIslet::IsTileUnlock(Engine::Vector2Int cell) const {
    return m_Tiles.Contains(GMapGrid::KeyOf(cell));
}

} // namespace Tidewold
