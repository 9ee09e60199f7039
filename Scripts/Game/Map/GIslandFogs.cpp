/*
 * Covers an island that is not open with clouds and clears them when it opens. Init moves the fog
 * object under the map's fog parent and spawns the clouds at the positions of built board tiles,
 * so the board must stand first. FogReBuild then picks each cloud's sprite from the lock state of
 * the cells below and to the left. The unlock event, heard while the object is enabled, destroys
 * the clouds.
 */
#include "Scripts/Game/Map/GIslandFogs.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Pools/MonoPool.h"

namespace Tidewold {

void GIslandFogs::OnEnable() {
    EvIsland::Ins().OnFogUnlock.Add(this, &GIslandFogs::OnUnlock);
}

void GIslandFogs::OnDisable() {
    EvIsland::Ins().OnFogUnlock.Remove(this, &GIslandFogs::OnUnlock);
}

// Static and open to any behaviour, because the islet's fog uses it too. Without a parent the
// object stays where it is.
void GIslandFogs::PlaceUnderFog(Engine::Behaviour& fogs) {
    GMapMap* map = GMapMap::Ins.Get();
    Engine::Transform* parent = map ? map->TranFog.Get() : nullptr;
    if (!parent) {
        Engine::Log::Error("GIslandFogs {}: the map has no fog parent", fogs.GetObject()->Name());
        return;
    }
    fogs.GetObject()->SetParent(parent->GetObject(), true);
}

GIslandCloud* GIslandFogs::AddCloud(Engine::Transform* parent, const DMapTile& tile) {
    GMapMap* map = GMapMap::Ins.Get();
    const Engine::Ref<GMapTile>* found = map ? map->grids.Find(GMapGrid::KeyOf(tile.coord)) : nullptr;
    GMapTile* cell = found ? found->Get() : nullptr;
    // A tile the board lacks gives no position to stand on, so no cloud is taken from the pool.
    if (!cell) return nullptr;
    GIslandCloud* cloud = MonoPool::SpawnMapTileFog(nullptr, parent, tile);
    cloud->GetTransform()->SetPosition(cell->Position() + Engine::Vector3{0, CloudRise, 0});
    return cloud;
}

void GIslandFogs::Init(GMapIsland* island) {
    mIsland = island;
    PlaceUnderFog(*this);
    if (!island) {
        Engine::Log::Error("GIslandFogs.Init {}: no island", GetObject()->Name());
        return;
    }
    // Sprite 0 is only a starting look; the neighbours' state is first read in FogReBuild.
    for (const DMapTile& tile : island->Data().tiles)
        if (GIslandCloud* cloud = AddCloud(GetTransform(), tile)) cloud->SetFog(0);
}

int GIslandFogs::EdgeSprite(bool down, bool left) {
    // The upper bound is exclusive, so this yields 0, 1 or 2.
    if (down && left) return Engine::Random::Range(0, 3);
    if (down) return 4;
    if (left) return 3;
    return 5;
}

bool GIslandFogs::HasTileOrFog(Engine::Vector2Int center, Engine::Vector2Int delta) {
    const Engine::Vector2Int cell = center + delta;
    GMapMap* map = GMapMap::Ins.Get();
    if (!map || !GMapGrid::GridIsValid(cell, false)) return false;
    const Engine::Ref<GMapTile>* tile = map->grids.Find(GMapGrid::GetKey(cell));
    if (!tile || !*tile) return false;
    // The islet is no island: its cells are never counted as fog.
    const Engine::Ref<GMapIsland>* island = map->islands.Find((*tile)->Data.island);
    // An island in preview no longer counts as fogged, so a cloud beside it gets an edge sprite.
    return island && *island && (*island)->IsLocked();
}

void GIslandFogs::FogReBuild() {
    for (Engine::SceneObject* o : GetObject()->Children()) {
        auto* cloud = o->GetComponent<GIslandCloud>();
        if (!cloud) continue;
        const Engine::Vector2Int c = cloud->Data().coord;
        // A cloud at 4,7 looks at 4,6 and 3,7; if only 4,6 is fogged, it shows sprite 4.
        cloud->SetFog(EdgeSprite(HasTileOrFog(c, {0, -1}), HasTileOrFog(c, {-1, 0})));
    }
}

void GIslandFogs::OnUnlock(GMapIsland* island) {
    GMapIsland* own = mIsland.Get();
    // The event reaches the fog of other islands too, so the ids decide whose clouds go.
    if (!island || !own || island->Data().id != own->Data().id) return;
    for (Engine::SceneObject* cloud : GetObject()->Children())
        Kelvo::GameApp::Destroy(cloud);
}

} // namespace Tidewold
