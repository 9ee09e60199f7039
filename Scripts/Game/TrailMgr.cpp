/*
 * Listens for thrown items while enabled and attaches a pooled trail to each. The spawned object
 * becomes a child of this one, is switched off, and is then given the item through
 * MojTrail::SetTarget. Every failure on the way ends only the trail and leaves the item alone.
 */
#include "Scripts/Game/TrailMgr.h"

#include "Engine/Core/Log.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/MojTrail.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Pools/MonoR.h"

#include <exception>

namespace Tidewold {

void TrailMgr::OnEnable() {
    EvMoject::Ins().OnMojectThrow.Add(this, &TrailMgr::OnMojectThrow);
}

void TrailMgr::OnDisable() {
    EvMoject::Ins().OnMojectThrow.Remove(this, &TrailMgr::OnMojectThrow);
}

void TrailMgr::OnMojectThrow(Goods* goods) {
    if (!goods) {
        Engine::Log::Error("TrailMgr.OnMojectThrow: no item");
        return;
    }
    Kelvo::MonoPoolMgr* pools = Kelvo::MonoPoolMgr::Ins.Get();
    if (!pools) {
        Engine::Log::Error("TrailMgr.OnMojectThrow {}: no pool manager, the item flies without a trail",
                           goods->Data().id);
        return;
    }
    // A throw without its trail still lands: the look is not worth the item.
    Engine::SceneObject* obj = nullptr;
    // An exception from the pool is caught here so that it does not reach whoever raised the throw
    // event.
    try {
        obj = pools->Spawn(MonoR::MojTrail, GetObject());
    } catch (const std::exception& e) {
        Engine::Log::Error("TrailMgr.OnMojectThrow {}: no trail to spawn: {}", goods->Data().id, e.what());
        return;
    }
    if (!obj) return;
    MojTrail* trail = obj->GetComponent<MojTrail>();
    if (!trail) {
        Engine::Log::Error("TrailMgr.OnMojectThrow: the \"{}\" template has no MojTrail", MonoR::MojTrail);
        // The object is already out of the pool, so it is given back; otherwise each such throw
        // would leave one more under this object.
        pools->DeSpawn(obj, 0);
        return;
    }
    // Off until it stands on the item, so that its trail starts there.
    obj->SetActive(false);
    trail->SetTarget(goods);
}

} // namespace Tidewold
