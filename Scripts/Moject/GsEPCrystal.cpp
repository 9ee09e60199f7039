#include "Scripts/Moject/GsEPCrystal.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Moject/Component/GsEleMaxVFX.h"
#include "Scripts/Pools/MonoPool.h"

#include <exception>

namespace Tidewold {

void GsEPCrystal::OnInit(const Json& json) {
    Goods::OnInit(json);
    GlowCheck();
}

void GsEPCrystal::OnMoveEnd() {
    Goods::OnMoveEnd();
    if (IsRemoved()) return;
    // Back on the board: the glow sorts itself around the icon's resting order again.
    if (auto* glow = GetObject()->GetComponentInChildren<GsEleMaxVFX>(true)) glow->SortCheck();
}

void GsEPCrystal::GlowCheck() {
    if (Data().HasNext()) return;
    // A crystal from the pool may carry its glow already.
    if (GetObject()->GetComponentInChildren<GsEleMaxVFX>(true)) return;
    try {
        MonoPool::SpawnGoodsMaxVFX(this);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsEPCrystal {}: no glow: {}", Data().id, e.what());
    }
}

} // namespace Tidewold
