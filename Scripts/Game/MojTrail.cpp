#include "Scripts/Game/MojTrail.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/TrailRenderer.h"
#include "Runtime/Extend/ExtTween.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

void MojTrail::SetTarget(Goods* follow) {
    // One return to the pool per use.
    Kelvo::ExtTween::ClearActions(this, false);
    Kelvo::ExtTween::Delay(this, Life, [this] {
        if (Kelvo::MonoPoolMgr* pools = Kelvo::MonoPoolMgr::Ins.Get())
            pools->DeSpawn(GetObject(), 0);
        else
            Engine::Destroy(GetObject());
    });
    goods = follow;
    if (!mTrail) mTrail = GetComponent<Engine::TrailRenderer>();
    if (!mTrail) Engine::Log::Error("MojTrail.SetTarget: {} has no trail renderer", GetObject()->Name());
    if (!follow) Engine::Log::Error("MojTrail.SetTarget: no item to follow");
    Follow();
    GetObject()->SetActive(true);
}

void MojTrail::LateUpdate() {
    Follow();
}

void MojTrail::Follow() {
    Goods* item = goods.Get();
    // A merged or sold item leaves the board before its object goes: the trail stays where it was.
    if (!item || item->IsRemoved()) return;
    GetTransform()->SetPosition(item->Position());
    Engine::SpriteRenderer* icon = item->Icon();
    if (icon && mTrail) mTrail->SetSortingOrder(icon->SortingOrder() - 1);
}

} // namespace Tidewold
