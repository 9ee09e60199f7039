#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Vector3.h"
#include "Scripts/Moject/Goods.h"

#include <string>

namespace Engine {
class SceneObject;
class SpriteRenderer;
class Transform;
} // namespace Engine

namespace Kelvo {
class MonoPoolMgr;
}

namespace Tidewold {

class Airship;
class BalloonMoject;
class GIslandCloud;
class GIsletLock;
class GIslandLock;
class GIslandLockEP;
class GTipGACountMap;
class GTipGnomeTime;
class GTipHoverArrow;
class GTipHoverRwd;
class GTipRwdUI;
class GTipRwdWorld;
class GTipHomeGA;
class GsHomeCastle;
class GTipTimerWorker;
class GMapTile;
class GsEleMaxVFX;
class Lantern;
class LanternAwards;

// Hands out every pooled object of the map by its pool key, with its parent, scale and first set-up,
// so that callers never name a pool key. `pool` none means MonoPoolMgr::Ins; a parent none means the
// scene's top level.
//
// A scene without a pool manager, or a template without the component an operation returns, is a
// set-up error of the scene: std::runtime_error (like a pool key without a template).
class MonoPool {
public:
    // Named by its cell key, built from the tile.
    static GMapTile* SpawnMapTileGrid(Kelvo::MonoPoolMgr* pool, Engine::Transform* island,
                                      const DMapTile& tile);
    // The cell marker of a fixed gathering source.
    static Engine::SpriteRenderer* SpawnTileFixed(Engine::Transform* parent);
    static GIslandCloud* SpawnMapTileFog(Kelvo::MonoPoolMgr* pool, Engine::Transform* parent,
                                         const DMapTile& tile);
    // Lock panels of an island: "MapLocked", and "MapLockedEP" of a purchase island.
    static GIslandLock* SpawnMapLock(Kelvo::MonoPoolMgr* pool, Engine::Transform* parent);
    static GIslandLockEP* SpawnMapLockEP(Engine::Transform* parent);
    // The pointing arrow under GWoldTran::TipWorldWorld, unrotated.
    static GTipHoverArrow* SpawnTipArrow();
    // Tips over items. These three give none (and an error line) instead of throwing: they are asked
    // for on the second tick and frame paths, where a scene without them must not stop the game.
    // The timer tip under GWoldTran::TipCanvasWorld, at scale 1 for a four-cell item, else 0.72.
    static GTipTimerWorker* SpawnTimerWorker(bool isFour);
    // The reward bubble under GWoldTran::TipCanvasWorld at scale 0.66; the caller shows it over the item.
    static GTipHoverRwd* SpawnTipItemHover(Goods* item);
    // The castle's generator bubble under GWoldTran::TipCanvasWorld at scale 1; the caller shows it.
    static GTipHomeGA* SpawnTipHomeGA(GsHomeCastle* castle);
    // The HUD fly-out under GWoldTran::TipCvsTop at scale 1.
    static GTipRwdUI* SpawnTipRewardUI();
    // A reward popup under GWoldTran::TipCanvasWorld at scale 1, shown at once (number `index` of a batch).
    static GTipRwdWorld* SpawnTipRewardGame(const DReward& reward, Engine::Vector3 center, int index);
    // The count bar under GWoldTran::TipWorldWorld at scale 0.66.
    static GTipGACountMap* SpawnTipProgress();
    // A gnome's bar tip and time tip at the scene's top level, unrotated; the gnome hangs them under
    // itself. None (and an error line) when the scene cannot give them.
    static GTipGnomeTime* SpawnTipGnomeProgress();
    static GTipGnomeTime* SpawnTipGnomeTime();
    // The islet's panel over its focus cell ("MapLockedIslet").
    static GIsletLock* SpawnMapIsletLock(Engine::Transform* parent);
    // A holder of an item ghost or a castle cell icon, at local scale 1.
    static Engine::SceneObject* SpawnMapTileHome(Kelvo::MonoPoolMgr* pool, Engine::Transform* parent);
    // Under the item, at local scale 0.6.
    static Engine::SceneObject* SpawnTipHomeTips(Kelvo::MonoPoolMgr* pool, Goods* parent);

    // Live-ops objects: the airship at the top level, the rest under parent; the callers place them.
    static Airship* SpawnAirship();
    static Lantern* SpawnLantern(Engine::Transform* parent);
    static LanternAwards* SpawnLanternAward(Engine::Transform* parent);
    static Engine::SceneObject* SpawnLanBorn(Engine::Transform* parent);
    // "BalloonMojA" for NPC goods, else "BalloonMojB".
    static BalloonMoject* SpawnBalloon(Engine::Transform* parent, const DGoodsItem& goods);

    // Merge effects under GMapMap::TranVFx at local scale 0.88, 0.3 above the centre; they go back to
    // the pool by themselves about 1 s later.
    static Engine::SceneObject* SpawnVFxGen(Engine::Vector3 center);
    static Engine::SceneObject* SpawnVFxMerge52(Engine::Vector3 center);
    // At the item, particles behind (icon order - 1) and in front (icon order + 10); back in the pool
    // 1.1 s later. 1: a one-cell item (scale 0.5); 4: a four-cell building (scale 1).
    static Engine::SceneObject* SpawnVFxBuildComplete1(Goods* goods);
    static Engine::SceneObject* SpawnVFxBuildComplete4(Goods* goods);

    // The glow of a top-level item, a child of the item sorted around its icon: "GoodsMaxMagicVFx" for
    // reward items, "GoodsMaxCrystalVFx" for every other kind.
    static GsEleMaxVFX* SpawnGoodsMaxVFX(Goods* goods);

    // At the top level, 0.5 above the position; back in the pool 2.1 s later.
    static void SpawnMagnetVFX(Engine::Vector3 position);

    // Not pooled: the row's template under parent with the item factory's kind. None (and an error
    // line) for an id without a design row or a template that cannot be made.
    static Goods* SpawnMapTileItem(Engine::Transform* parent, const std::string& goodsId, Goods::GenBy genBy);

    static constexpr float VFxMergeScale = 0.88f;
    static constexpr Engine::Vector3 VFxMergeRise{0, 0.3f, 0};
    static constexpr float BuildCompleteTime = 1.1f;
    static constexpr float TipHomeTipsScale = 0.6f;
    static constexpr float TimerScaleFour = 1.f;
    static constexpr float TimerScale = 0.72f;
    static constexpr float TipHoverScale = 0.66f;
    static constexpr float TipProgressScale = 0.66f;
    static constexpr Engine::Vector3 MagnetRise{0, 0.5f, 0};
    static constexpr float MagnetTime = 2.1f;

private:
    static Kelvo::MonoPoolMgr& Pool(Kelvo::MonoPoolMgr* pool);
    static Engine::SceneObject* Spawn(Kelvo::MonoPoolMgr* pool, const char* key, Engine::Transform* parent);
    static Engine::SceneObject* SpawnVFxMerge(const char* key, Engine::Vector3 center);
    static Engine::SceneObject* SpawnVFxBuildComplete(Goods* goods, float scale);
    // Returns the copy to the pool that gave it, `delay` seconds of game time later.
    static void DeSpawnLater(Kelvo::MonoPoolMgr& pool, Engine::SceneObject* copy, float delay);
};

} // namespace Tidewold
