#include "Scripts/Game/Map/GMapIsland.h"

#include "Design/DataAsset/ResDesign.h"

namespace Tidewold {

Engine::Vector2Int GMapIsland::Center() const {
    return data.center - ResDesign::Design().mapOffset();
}

} // namespace Tidewold
