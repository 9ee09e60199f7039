/*
 * Carries an island from locked through preview to open, keeping its status, the saved state, the
 * fog, the lock panel and the design items in step. OnBuild must supply the data first; OnRestore
 * then reads the saved status and, for an island not yet open, creates the fog and the panel.
 * FogPreview accepts only a locked island, while FogUnlock accepts a locked or a previewed one and
 * ignores an open one. The unlock event at the end lets the fog remove its own clouds.
 */
#include "Scripts/Game/Map/GMapIsland.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GIslandFogs.h"
#include "Scripts/Game/Map/GIslandLockEP.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Component/GsElePreview.h"
#include "Scripts/Pools/MonoPool.h"
#include "Scripts/Pools/MonoR.h"

#include <exception>

namespace Tidewold {

// Shifts the design centre by the map offset: a centre of 10,8 with an offset of 3,2 gives 7,6.
// Board lookups need this shifted cell.
Engine::Vector2Int GMapIsland::Center() const {
    return data.center - ResDesign::Design().mapOffset();
}

// Returns null after an error line when the board lacks the cell, so callers need a fallback: the
// exp award uses the island's own position, and the camera jump is dropped.
GMapTile* GMapIsland::CenterTile() const {
    GMapMap* map = GMapMap::Ins.Get();
    const Engine::Ref<GMapTile>* tile = map ? map->grids.Find(GMapGrid::KeyOf(Center())) : nullptr;
    if (!tile || !*tile) {
        Engine::Log::Error("GMapIsland {}: no tile at the centre {}", data.id, GMapGrid::KeyOf(Center()));
        return nullptr;
    }
    return tile->Get();
}

void GMapIsland::OnBuild(const DMapIsland& d) {
    data = d;
}

void GMapIsland::OnRestore(const Engine::OrderedMap<std::string, int32_t>& mapFogs) {
    // Locked is the starting point, so an island with no saved entry is locked.
    mStatus = Status::Locked;
    if (const int32_t* saved = mapFogs.Find(data.id)) {
        if (*saved == static_cast<int32_t>(Status::Half) || *saved == static_cast<int32_t>(Status::Unlock))
            mStatus = static_cast<Status>(*saved);
        else
            // The entry stays as saved; only a preview or an unlock mean anything.
            Engine::Log::Info(
                "GMapIsland {}: the saved state {} is no preview or unlock; the island is locked", data.id,
                *saved);
    }
    // An open island needs neither fog nor panel.
    if (IsUnlock()) return;
    // The object's name must be the island id, because MapGoodsPreview finds the fog by that name.
    auto* fogs = Engine::SceneObject::Create(data.id)->AddComponent<GIslandFogs>();
    mFogs = fogs;
    // Init also moves the object under the map's fog parent, so it has to run before
    // MapGoodsPreview searches there.
    fogs->Init(this);
    if (IsPreview()) MapGoodsPreview();
    LockInit();
}

void GMapIsland::FogPreview() {
    // An open island would be saved as a preview and lock again at the next start; a preview would
    // get its ghosts twice.
    if (!IsLocked()) return;
    mStatus = Status::Half;
    // The panel may be missing if its spawn failed; the preview goes ahead without it.
    if (GIslandLock* lock = mapLock.Get()) lock->OnLock(true);
    OwnMapMajor::Ins().Island.MapFogsPreview(data.id);
    MapGoodsPreview();
}

void GMapIsland::FogUnlock(bool isFirst) {
    // A second unlock (a receipt delivered again, a second tap) would place and count the design
    // items again and award the exp twice.
    if (IsUnlock()) {
        Engine::Log::Info("GMapIsland {}: already open; the unlock is ignored", data.id);
        return;
    }
    OwnMapMajor& save = OwnMapMajor::Ins();
    // The saved state and the status change before any item is built, so a failure further down
    // cannot close the island again, and a repeated call stops at the test above.
    save.Island.MapFogsUnlock(data.id);
    mStatus = Status::Unlock;
    // Done after the status change, since the panel starts its exit here and the island must
    // already read as open.
    LockUnlock();
    // The flag decides two things: the origin passed to the item builder, and whether the exp
    // award below is given.
    const Goods::GenBy genBy = isFirst ? Goods::GenBy::Restore : Goods::GenBy::Map;
    for (const DMapTile& tile : data.tiles) {
        if (tile.goods.empty()) continue;
        // Caught per tile, so one item that fails to build does not cost the island the rest.
        try {
            const DGoodsItem* row = ResFunc::Ins().GoodsById(tile.goods);
            if (!row) {
                Engine::Log::Error("GMapIsland.FogUnlock {}: the tile {} names no goods row {}", data.id,
                                   GMapGrid::KeyOf(tile.coord), tile.goods);
                continue;
            }
            // Built before it is counted: if the build throws, the count below is skipped too.
            GWoldGameAR::BuildMojectStay(genBy, *row, GMapGrid::KeyOf(tile.coord),
                                         GWoldGameAR::BuildItemByMapData(*row, tile));
            // Produce is a stock the orders spend, and buildings count once they are built.
            if (row->type != DGoodsType::PRODUCT && !ResFunc::Ins().IsNeedBuild(*row))
                save.Goods.OwnGoodsAdd(row, 1);
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapIsland.FogUnlock {}: the item {} at {}: {}", data.id, tile.goods,
                               GMapGrid::KeyOf(tile.coord), e.what());
        }
    }
    // A first unlock places and counts the items but awards no exp.
    if (!isFirst) {
        // The award has its own catch, so a failure here still lets the unlock event go out.
        try {
            GUIProfile* profile = GUIProfile::Ins.Get();
            GMapTile* center = CenterTile();
            if (!profile)
                Engine::Log::Error("GMapIsland.FogUnlock {}: no profile service for the exp", data.id);
            else
                profile->OnProfileAward(AwardDelay, DReward{DReward::Type::Exp, data.exp, ""},
                                        center ? center->Position() : GetTransform()->Position(), true, 0, 1);
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapIsland.FogUnlock {}: the exp award: {}", data.id, e.what());
        }
    }
    // Raised last, so listeners find the status open and the items placed. GIslandFogs answers it
    // by destroying this island's clouds.
    EvIsland::Ins().OnFogUnlock.Raise(this);
}

// The argument is not used. An island in preview is passed over, because its clouds carry the one
// preview sprite and edge looks would overwrite it.
void GMapIsland::FogReBuild(bool) {
    if (!IsLocked()) return;
    if (GIslandFogs* fogs = mFogs.Get()) fogs->FogReBuild();
}

// Can be called again: an existing panel is kept and only told its state anew, and after a failed
// spawn the next call tries once more.
void GMapIsland::LockInit() {
    if (IsUnlock()) return;
    if (!mapLock) {
        try {
            GMapMap* map = GMapMap::Ins.Get();
            Engine::Transform* parent = map ? map->TranLock.Get() : nullptr;
            if (!parent) Engine::Log::Error("GMapIsland {}: the map has no lock parent", data.id);
            GIslandLock* lock = IsEP() ? static_cast<GIslandLock*>(MonoPool::SpawnMapLockEP(parent))
                                       : MonoPool::SpawnMapLock(nullptr, parent);
            // Stored only once OnBuild has returned, so an exception in the spawn or the build
            // leaves mapLock empty.
            mapLock = lock->OnBuild(this);
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapIsland {}: no lock panel: {}", data.id, e.what());
            return;
        }
    }
    if (GIslandLock* lock = mapLock.Get()) lock->OnLock(IsPreview());
}

void GMapIsland::LockUnlock() {
    GIslandLock* lock = mapLock.Get();
    if (!lock) return;
    lock->OnUnlock();
    // Dropped although the panel may still be playing its fill; from here the panel sees to its
    // own destruction.
    mapLock = nullptr;
}

// Runs after the fog is in place, because it also repaints the clouds. It does not check for
// ghosts already there, so callers must run it once per preview.
void GMapIsland::MapGoodsPreview() {
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) {
        Engine::Log::Error("GMapIsland.MapGoodsPreview {}: no map", data.id);
        return;
    }
    const bool ep = IsEP();
    for (const DMapTile& tile : data.tiles) {
        if (tile.goods.empty()) continue;
        const Engine::Ref<GMapTile>* cell = map->grids.Find(GMapGrid::KeyOf(tile.coord));
        if (!cell || !*cell) continue; // the board build logged the missing tile
        // Caught per tile: a ghost that fails is logged and the others still appear.
        try {
            Engine::SceneObject* holder = MonoPool::SpawnMapTileHome(nullptr, map->TranMoj.Get());
            holder->GetOrAddComponent<GsElePreview>()->OnBuild(**cell, ep);
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapIsland.MapGoodsPreview {}: no ghost at {}: {}", data.id,
                               GMapGrid::KeyOf(tile.coord), e.what());
        }
    }
    Engine::SceneObject* fog = map->TranFog ? map->TranFog->GetObject()->FindChild(data.id) : nullptr;
    // Without a fog object there are no clouds to repaint, but the ghosts placed above stay.
    if (!fog) return;
    // Each cloud gets the same preview sprite, whatever its neighbours are.
    for (Engine::SceneObject* o : fog->Children())
        if (auto* cloud = o->GetComponent<GIslandCloud>())
            cloud->SetFog(ep ? FogPreviewSpriteEP : FogPreviewSprite);
}

void GMapIsland::JumpToCenter() {
    // Set before the checks, so the jump counts as tipped even when the camera or the centre tile
    // is missing.
    isJumpTipped = true;
    GWoldCamera* camera = GWoldCamera::Ins.Get();
    GMapTile* center = CenterTile();
    if (!camera || !center) {
        Engine::Log::Error("GMapIsland.JumpToCenter {}: no camera or centre tile", data.id);
        return;
    }
    // The camera aims JumpRise above the centre tile, not at the tile itself.
    camera->SetTarget(center->Position() + Engine::Vector3{0, JumpRise, 0});
}

} // namespace Tidewold
