#include "Scripts/Game/Map/GIsletFogs.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GIslandFogs.h"
#include "Scripts/Game/Map/GMapIslet.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <vector>

namespace Tidewold {

namespace {

// The edge look of a closed cloud, as the islands' fog draws it: 0..2 (picked at random) inside, 3
// with only the left neighbour fogged, 4 with only the lower one, 5 with neither.
int EdgeSprite(bool down, bool left) {
    if (down && left) return Engine::Random::Range(0, 3);
    if (down) return 4;
    if (left) return 3;
    return 5;
}

} // namespace

void GIsletFogs::Init(GMapIslet* islet) {
    m_Islet = islet;
    GIslandFogs::PlaceUnderFog(*this);
    if (!islet) {
        Engine::Log::Error("GIsletFogs.Init {}: no islet", GetObject()->Name());
        return;
    }
    for (const DMapTile& tile : islet->Data().tiles)
        if (!islet->IsTileUnlock(tile))
            if (GIslandCloud* cloud = GIslandFogs::AddCloud(GetTransform(), tile)) cloud->SetFog(0);
}

bool GIsletFogs::HasTileOrFog(Engine::Vector2Int center, Engine::Vector2Int delta) const {
    const Engine::Vector2Int cell = center + delta;
    GMapMap* map = GMapMap::Ins.Get();
    if (!map || !GMapGrid::GridIsValid(cell, false)) return false;
    if (!map->grids.Contains(GMapGrid::GetKey(cell))) return false;
    const GMapIslet* islet = m_Islet.Get();
    return !(islet && islet->IsTileUnlock(cell));
}

void GIsletFogs::FogReBuild() {
    GMapIslet* islet = m_Islet.Get();
    if (!islet) return;
    std::vector<Engine::SceneObject*> clouds = GetObject()->Children();
    if (clouds.empty()) return;
    // Last to first; each destroy detaches its cloud at once, so the walk below no longer sees it.
    for (auto it = clouds.rbegin(); it != clouds.rend(); ++it) {
        auto* cloud = (*it)->GetComponent<GIslandCloud>();
        if (cloud && islet->IsTileUnlock(cloud->Data())) Kelvo::GameApp::Destroy(*it);
    }
    for (Engine::SceneObject* o : GetObject()->Children()) {
        auto* cloud = o->GetComponent<GIslandCloud>();
        if (!cloud) continue;
        if (islet->IsFocusTile(cloud->Data())) {
            cloud->SetFog(GMapIslet::FogFocusSprite);
            continue;
        }
        const Engine::Vector2Int c = cloud->Data().coord;
        cloud->SetFog(EdgeSprite(HasTileOrFog(c, {0, -1}), HasTileOrFog(c, {-1, 0})));
    }
}

} // namespace Tidewold
