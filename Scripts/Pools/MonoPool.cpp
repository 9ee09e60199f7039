/*
 * Takes copies of named templates from the pool manager, hangs them under a parent, finds the
 * component the caller works with and applies the first scale, turn, name or sort order. Map
 * objects go through Pool, Spawn and Need, which throw when the scene lacks something. Tips go
 * through SpawnTip or SpawnGnomeTip, which turn the same failures into an error line and null; the
 * arrow tip is the exception and throws. The magnet and build-complete effects are also handed to
 * DeSpawnLater for a timed return. Map items bypass the pool and are built by GoodsKinds.
 */
#include "Scripts/Pools/MonoPool.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Active/BalloonMoject.h"
#include "Scripts/Active/Lantern.h"
#include "Scripts/Active/LanternAwards.h"
#include "Scripts/GUI/GWoldTran.h"
#include "Scripts/Game/Award/GTipRwdUI.h"
#include "Scripts/Game/Award/GTipRwdWorld.h"
#include "Scripts/Game/Tooltip/GTipHomeGA.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GIsletLock.h"
#include "Scripts/Game/Map/GIslandLockEP.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipGnomeTime.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Moject/Component/GsEleMaxVFX.h"
#include "Scripts/Moject/GoodsKinds.h"
#include "Scripts/Moject/GsEPAward.h"
#include "Scripts/Pools/MonoR.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>

namespace Tidewold {

namespace {

// Lets callers pass a null parent straight through: null in gives null out, which the pool takes
// as the top level.
Engine::SceneObject* ObjectOf(Engine::Transform* t) {
    return t ? t->GetObject() : nullptr;
}

// The component the operation hands back; a template without it goes back to its pool.
template <typename T>
T* Need(Kelvo::MonoPoolMgr& pool, Engine::SceneObject* copy, const char* key, const char* what) {
    if (T* c = copy->GetComponentInChildren<T>(true)) return c;
    // The copy goes back before the throw because the caller never receives a pointer to it and
    // could not return it.
    pool.DeSpawn(copy, 0);
    throw std::runtime_error(fmt::format("MonoPool: the template {} has no {}", key, what));
}

// The cast also matches classes derived from GsEPAward; a null item gives false rather than an
// error.
bool IsAwardKind(Goods* goods) {
    return dynamic_cast<GsEPAward*>(goods) != nullptr;
}

void SetScale(Engine::SceneObject* obj, float s) {
    obj->GetTransform()->SetLocalScale({s, s, s});
}

} // namespace

// A given pool wins over the scene's singleton. Operations that need the pool more than once
// resolve it here first and pass the same reference on, so a copy rejected by Need goes back to
// the manager that made it.
Kelvo::MonoPoolMgr& MonoPool::Pool(Kelvo::MonoPoolMgr* pool) {
    if (pool) return *pool;
    if (Kelvo::MonoPoolMgr* ins = Kelvo::MonoPoolMgr::Ins.Get()) return *ins;
    throw std::runtime_error("MonoPool: the scene has no pool manager");
}

Engine::SceneObject* MonoPool::Spawn(Kelvo::MonoPoolMgr* pool, const char* key, Engine::Transform* parent) {
    Kelvo::MonoPoolMgr& p = Pool(pool);
    // Asked before spawning so that an unknown key and a template that cannot be made give
    // different messages.
    if (!p.items.Contains(key)) throw std::runtime_error(fmt::format("MonoPool: no pool named {}", key));
    Engine::SceneObject* copy = p.Spawn(key, ObjectOf(parent));
    if (!copy) throw std::runtime_error(fmt::format("MonoPool: the template {} cannot be made", key));
    return copy;
}

// Without a GameApp the copy is back in the pool when this returns, so callers finish placing and
// scaling it first. The delayed action is not cancelled if somebody returns the copy sooner; leave
// the return to it.
void MonoPool::DeSpawnLater(Kelvo::MonoPoolMgr& pool, Engine::SceneObject* copy, float delay) {
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    if (!app) {
        // Without the app's delayed actions the copy would never come back: it is returned at once.
        Engine::Log::Error("MonoPool: no app to return {} later; it goes back at once", copy->Name());
        pool.DeSpawn(copy, 0);
        return;
    }
    // The action keeps Refs rather than the raw pointers and tests both when it runs, because the
    // scene may have lost the manager or the copy during the delay. In that case it does nothing.
    Engine::Ref<Kelvo::MonoPoolMgr> owner(&pool);
    Engine::Ref<Engine::SceneObject> ref(copy);
    app->PostDelayed(delay, [owner, ref] {
        if (owner && ref) owner->DeSpawn(ref.Get(), 0);
    });
}

GMapTile* MonoPool::SpawnMapTileGrid(Kelvo::MonoPoolMgr* pool, Engine::Transform* island,
                                     const DMapTile& tile) {
    Kelvo::MonoPoolMgr& p = Pool(pool);
    // The copy is kept apart from its view because the name belongs on the root object, while
    // GMapTile may sit on a child of it.
    Engine::SceneObject* copy = Spawn(&p, MonoR::MapTile, island);
    auto* view = Need<GMapTile>(p, copy, MonoR::MapTile, "GMapTile");
    // The tile is found by this name: GMapMap::grids and the cell key agree.
    copy->SetName(GMapGrid::KeyOf(tile.coord));
    view->OnBuild(tile);
    return view;
}

Engine::SpriteRenderer* MonoPool::SpawnTileFixed(Engine::Transform* parent) {
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    return Need<Engine::SpriteRenderer>(p, Spawn(&p, MonoR::TileFix, parent), MonoR::TileFix,
                                        "sprite renderer");
}

// Same steps as a tile, except that the copy keeps its name: the cloud gets its parent first and
// its tile data second.
GIslandCloud* MonoPool::SpawnMapTileFog(Kelvo::MonoPoolMgr* pool, Engine::Transform* parent,
                                        const DMapTile& tile) {
    Kelvo::MonoPoolMgr& p = Pool(pool);
    auto* cloud = Need<GIslandCloud>(p, Spawn(&p, MonoR::MapFog, parent), MonoR::MapFog, "GIslandCloud");
    cloud->OnBuild(tile);
    return cloud;
}

// The panel only gets its parent; unlike the tile and the fog it receives no data here.
GIslandLock* MonoPool::SpawnMapLock(Kelvo::MonoPoolMgr* pool, Engine::Transform* parent) {
    Kelvo::MonoPoolMgr& p = Pool(pool);
    return Need<GIslandLock>(p, Spawn(&p, MonoR::MapLocked, parent), MonoR::MapLocked, "GIslandLock");
}

GIslandLockEP* MonoPool::SpawnMapLockEP(Engine::Transform* parent) {
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    return Need<GIslandLockEP>(p, Spawn(&p, MonoR::MapLockedEP, parent), MonoR::MapLockedEP, "GIslandLockEP");
}

// A missing pool, key or component throws here, unlike in the SpawnTip family. A missing parent is
// only logged, and the null transform puts the arrow at the top level.
GTipHoverArrow* MonoPool::SpawnTipArrow() {
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    GWoldTran* tran = GWoldTran::Ins.Get();
    Engine::SceneObject* parent = tran ? tran->TipWorldWorld.Get() : nullptr;
    if (!parent)
        Engine::Log::Error("MonoPool.SpawnTipArrow: no world tip parent; the arrow stands at the top level");
    auto* arrow =
        Need<GTipHoverArrow>(p, Spawn(&p, MonoR::GTipArrow, parent ? parent->GetTransform() : nullptr),
                             MonoR::GTipArrow, "GTipHoverArrow");
    // Set on every spawn, so the arrow does not depend on how a reused copy was left turned.
    arrow->GetTransform()->SetLocalRotationZ(0);
    return arrow;
}

namespace {

// The member pointer picks which GWoldTran holder to use, so one function serves the canvas, top
// and world tips. It is called as an argument of SpawnTip, thus before that function's try block:
// a scene without holder and pool logs two lines, first this one and then the spawn failure.
Engine::Transform* TipParent(Engine::Ref<Engine::SceneObject> GWoldTran::*which, const char* what) {
    GWoldTran* tran = GWoldTran::Ins.Get();
    Engine::SceneObject* parent = tran ? (tran->*which).Get() : nullptr;
    if (!parent) Engine::Log::Error("MonoPool: no {} tip parent; the tip stands at the top level", what);
    return parent ? parent->GetTransform() : nullptr;
}

// World-space tips are seen, and tapped, through the map's camera.
void UseMainCamera(Engine::SceneObject* copy) {
    // Assigned at each spawn because the main camera may differ from the one the copy last used. A
    // template without a canvas is left as it is.
    if (auto* canvas = copy->GetComponentInChildren<Engine::Canvas>(true)) canvas->WorldCamera = Engine::Camera::Main();
}

// Repeats the checks of Pool and Spawn because those are private to MonoPool and this is a free
// function. The key doubles as the component name in Need's message. If GTipTimerWorker is not
// registered, the log reads "MonoPool: no GTipTimerWorker: no pool named GTipTimerWorker" and the
// caller gets null, so each caller must test the result.
template <typename T> T* SpawnTip(const char* key, Engine::Transform* parent, float scale, bool camera) {
    try {
        Kelvo::MonoPoolMgr* pool = Kelvo::MonoPoolMgr::Ins.Get();
        if (!pool) throw std::runtime_error("the scene has no pool manager");
        Kelvo::MonoPoolMgr& p = *pool;
        if (!p.items.Contains(key)) throw std::runtime_error(fmt::format("no pool named {}", key));
        Engine::SceneObject* copy = p.Spawn(key, parent ? parent->GetObject() : nullptr);
        if (!copy) throw std::runtime_error(fmt::format("the template {} cannot be made", key));
        T* tip = Need<T>(p, copy, key, key);
        if (camera) UseMainCamera(copy);
        // The scale must be set each time: timer tips of both sizes share one key, so a copy last
        // used at 1 may now be wanted at 0.72.
        SetScale(copy, scale);
        return tip;
    } catch (const std::exception& e) {
        // When the failure came from Need, the copy is already back in the pool, so there is
        // nothing left to return here.
        Engine::Log::Error("MonoPool: no {}: {}", key, e.what());
        return nullptr;
    }
}

} // namespace

GTipTimerWorker* MonoPool::SpawnTimerWorker(bool isFour) {
    return SpawnTip<GTipTimerWorker>(MonoR::GTipTimerWorker, TipParent(&GWoldTran::TipCanvasWorld, "canvas"),
                                     isFour ? TimerScaleFour : TimerScale, true);
}

// The item is not read; parent and scale are the same whatever it is.
GTipHoverRwd* MonoPool::SpawnTipItemHover(Goods*) {
    return SpawnTip<GTipHoverRwd>(MonoR::GTipHoverRwd, TipParent(&GWoldTran::TipCanvasWorld, "canvas"),
                                  TipHoverScale, true);
}

GTipHomeGA* MonoPool::SpawnTipHomeGA(GsHomeCastle*) {
    return SpawnTip<GTipHomeGA>(MonoR::GTipHomeGA, TipParent(&GWoldTran::TipCanvasWorld, "canvas"), 1, true);
}

// The camera flag is off, so a canvas in this template keeps the camera it has; the same holds for
// the count bar.
GTipRwdUI* MonoPool::SpawnTipRewardUI() {
    return SpawnTip<GTipRwdUI>(MonoR::GTipRwdUI, TipParent(&GWoldTran::TipCvsTop, "top"), 1, false);
}

GTipRwdWorld* MonoPool::SpawnTipRewardGame(const DReward& reward, Engine::Vector3 center, int index) {
    GTipRwdWorld* tip =
        SpawnTip<GTipRwdWorld>(MonoR::GTipRwdGame, TipParent(&GWoldTran::TipCanvasWorld, "canvas"), 1, true);
    // Show runs outside SpawnTip's try block. A failed spawn gives null, but an exception from
    // Show reaches the caller.
    if (tip) tip->Show(reward, center, index);
    return tip;
}

GTipGACountMap* MonoPool::SpawnTipProgress() {
    return SpawnTip<GTipGACountMap>(MonoR::GTipGACountMap, TipParent(&GWoldTran::TipWorldWorld, "world"),
                                    TipProgressScale, false);
}

namespace {

// A variant of SpawnTip without parent, scale or camera. Both gnome templates carry the same
// component, GTipGnomeTime, so only the key tells the bar from the time tip.
GTipGnomeTime* SpawnGnomeTip(const char* key) {
    try {
        Kelvo::MonoPoolMgr* pool = Kelvo::MonoPoolMgr::Ins.Get();
        if (!pool) throw std::runtime_error("the scene has no pool manager");
        if (!pool->items.Contains(key)) throw std::runtime_error(fmt::format("no pool named {}", key));
        Engine::SceneObject* copy = pool->Spawn(key, nullptr);
        if (!copy) throw std::runtime_error(fmt::format("the template {} cannot be made", key));
        auto* tip = Need<GTipGnomeTime>(*pool, copy, key, "GTipGnomeTime");
        // Turns the root of the copy, which need not be the object that holds the component.
        copy->GetTransform()->SetLocalRotationZ(0);
        return tip;
    } catch (const std::exception& e) {
        Engine::Log::Error("MonoPool: no {}: {}", key, e.what());
        return nullptr;
    }
}

} // namespace

GTipGnomeTime* MonoPool::SpawnTipGnomeProgress() {
    return SpawnGnomeTip(MonoR::GTipGnomeProgress);
}

GTipGnomeTime* MonoPool::SpawnTipGnomeTime() {
    return SpawnGnomeTip(MonoR::GTipGnomeTime);
}

GIsletLock* MonoPool::SpawnMapIsletLock(Engine::Transform* parent) {
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    return Need<GIsletLock>(p, Spawn(&p, MonoR::MapLockedIslet, parent), MonoR::MapLockedIslet, "GIsletLock");
}

// Callers get the bare object, so no component is looked up. A null pool is fine because Spawn
// resolves it.
Engine::SceneObject* MonoPool::SpawnMapTileHome(Kelvo::MonoPoolMgr* pool, Engine::Transform* parent) {
    Engine::SceneObject* copy = Spawn(pool, MonoR::TileHome, parent);
    // This is a local scale: the holder still takes on the scale of its parent.
    SetScale(copy, 1);
    return copy;
}

// A null item is accepted and leaves the tips at the top level, still at their own scale.
Engine::SceneObject* MonoPool::SpawnTipHomeTips(Kelvo::MonoPoolMgr* pool, Goods* parent) {
    Engine::SceneObject* copy = Spawn(pool, MonoR::GTipHomeTips, parent ? parent->GetTransform() : nullptr);
    SetScale(copy, TipHomeTipsScale);
    return copy;
}

Airship* MonoPool::SpawnAirship() {
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    return Need<Airship>(p, Spawn(&p, MonoR::Airship, nullptr), MonoR::Airship, "Airship");
}

Lantern* MonoPool::SpawnLantern(Engine::Transform* parent) {
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    return Need<Lantern>(p, Spawn(&p, MonoR::Lantern, parent), MonoR::Lantern, "Lantern");
}

LanternAwards* MonoPool::SpawnLanternAward(Engine::Transform* parent) {
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    return Need<LanternAwards>(p, Spawn(&p, MonoR::LanternAward, parent), MonoR::LanternAward,
                               "LanternAwards");
}

Engine::SceneObject* MonoPool::SpawnLanBorn(Engine::Transform* parent) {
    return Spawn(nullptr, MonoR::Lanborn, parent);
}

BalloonMoject* MonoPool::SpawnBalloon(Engine::Transform* parent, const DGoodsItem& goods) {
    // Chosen once and used for both the spawn and the error text, so a failure names the template
    // that was really asked for.
    const char* key = goods.type == DGoodsType::NPC ? MonoR::BalloonMojA : MonoR::BalloonMojB;
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    return Need<BalloonMoject>(p, Spawn(&p, key, parent), key, "BalloonMoject");
}

GsEleMaxVFX* MonoPool::SpawnGoodsMaxVFX(Goods* goods) {
    // Checked first because the item's transform becomes the parent. std::invalid_argument is not
    // a std::runtime_error, so a handler for scene set-up errors does not catch it.
    if (!goods) throw std::invalid_argument("MonoPool.SpawnGoodsMaxVFX: no item");
    const char* key = IsAwardKind(goods) ? MonoR::GoodsMaxMagicVFx : MonoR::GoodsMaxCrystalVFx;
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    auto* glow = Need<GsEleMaxVFX>(p, Spawn(&p, key, goods->GetTransform()), key, "GsEleMaxVFX");
    // The glow is already a child of the item here and moves with it; the target is passed as well
    // so that the glow knows its item.
    glow->SetTarget(goods);
    return glow;
}

void MonoPool::SpawnMagnetVFX(Engine::Vector3 position) {
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    Engine::SceneObject* copy = Spawn(&p, MonoR::Magnet, nullptr);
    // A world position: an effect asked for at height 2 stands at 2.5. It is set before the return
    // is scheduled, since that may happen at once.
    copy->GetTransform()->SetPosition(position + MagnetRise);
    DeSpawnLater(p, copy, MagnetTime);
}

// Shared by both merge effects. A missing map or effect parent costs only an error line, while a
// missing pool or template throws. No return is scheduled in this method.
Engine::SceneObject* MonoPool::SpawnVFxMerge(const char* key, Engine::Vector3 center) {
    GMapMap* map = GMapMap::Ins.Get();
    Engine::Transform* parent = map ? map->TranVFx.Get() : nullptr;
    if (!parent) Engine::Log::Error("MonoPool: the map has no effect parent; {} goes to the top level", key);
    Engine::SceneObject* copy = Spawn(nullptr, key, parent);
    SetScale(copy, VFxMergeScale);
    // Set in world space after parenting, so the effect parent's own position does not shift it: a
    // centre at height 1 gives 1.3.
    copy->GetTransform()->SetPosition(center + VFxMergeRise);
    return copy;
}

Engine::SceneObject* MonoPool::SpawnVFxGen(Engine::Vector3 center) {
    return SpawnVFxMerge(MonoR::VFxMerge31, center);
}

Engine::SceneObject* MonoPool::SpawnVFxMerge52(Engine::Vector3 center) {
    return SpawnVFxMerge(MonoR::VFxMerge52, center);
}

// The effect has no parent, so it stays where the item stood even if the item moves or goes away.
// The returned copy is only on loan: the timer takes it back, and callers should not keep the
// pointer.
Engine::SceneObject* MonoPool::SpawnVFxBuildComplete(Goods* goods, float scale) {
    if (!goods) throw std::invalid_argument("MonoPool.SpawnVFxBuildComplete: no item");
    Kelvo::MonoPoolMgr& p = Pool(nullptr);
    Engine::SceneObject* copy = Spawn(&p, MonoR::VFxBuildComplete, nullptr);
    copy->GetTransform()->SetPosition(goods->Position());
    // One layer of particles behind the item, one in front of it.
    const int deltas[] = {-1, 10};
    if (Engine::SpriteRenderer* icon = goods->Icon()) {
        for (int i = 0; i < 2; ++i) {
            // Order of children in the template matters: with an icon at order 20, child 0 gets 19
            // and child 1 gets 30. A child without a particle renderer is logged and the other one
            // is still sorted.
            Engine::SceneObject* child = copy->Child(i);
            auto* r = child ? child->GetComponent<Engine::ParticleSystemRenderer>() : nullptr;
            if (r)
                r->SetSortingOrder(icon->SortingOrder() + deltas[i]);
            else
                Engine::Log::Error("MonoPool: {} has no particle child {}", MonoR::VFxBuildComplete, i);
        }
    } else {
        // Without an icon the particles keep the orders they have; the effect is still scaled,
        // shown and returned.
        Engine::Log::Error("MonoPool: the build-complete effect of {} has no icon to sort by",
                           goods->Data().id);
    }
    SetScale(copy, scale);
    DeSpawnLater(p, copy, BuildCompleteTime);
    return copy;
}

Engine::SceneObject* MonoPool::SpawnVFxBuildComplete1(Goods* goods) {
    return SpawnVFxBuildComplete(goods, 0.5f);
}

Engine::SceneObject* MonoPool::SpawnVFxBuildComplete4(Goods* goods) {
    return SpawnVFxBuildComplete(goods, 1.f);
}

// Both an unknown id and an exception from the build end in an error line and null, so a caller
// that walks a list of items can skip one and go on.
Goods* MonoPool::SpawnMapTileItem(Engine::Transform* parent, const std::string& goodsId, Goods::GenBy genBy) {
    const DGoodsItem* row = ResFunc::Ins().GoodsById(goodsId);
    if (!row) {
        Engine::Log::Error("MonoPool.SpawnMapTileItem: no goods row {}", goodsId);
        return nullptr;
    }
    try {
        // The item factory's conversion and kind.
        return GoodsKinds::Build(parent, *row, genBy);
    } catch (const std::exception& e) {
        Engine::Log::Error("MonoPool.SpawnMapTileItem {}: {}", goodsId, e.what());
        return nullptr;
    }
}

} // namespace Tidewold
