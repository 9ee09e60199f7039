/*
 * Lays a background sprite under a gathering source once the base class has restored its state.
 */
#include "Scripts/Moject/GsGatherFix.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Pools/MonoPool.h"

#include <exception>

namespace Tidewold {

void GsGatherFix::OnInit(const Json& json) {
    GsGather::OnInit(json);
    // OnInit can run again on a pooled object; a background that is still there is kept, so they
    // do not pile up.
    if (_fixTileBG) return;
    try {
        Engine::SpriteRenderer* bg = MonoPool::SpawnTileFixed(GetTransform());
        bg->GetTransform()->SetLocalPosition({0, 0, 0});
        bg->SetSortingLayerID(GMapMap::SortLayerDefault);
        bg->SetSortingOrder(BackgroundOrder);
        _fixTileBG = bg;
    } catch (const std::exception& e) {
        Engine::Log::Error("GsGatherFix.OnInit {}: no background: {}", Data().id, e.what());
    }
}

} // namespace Tidewold
