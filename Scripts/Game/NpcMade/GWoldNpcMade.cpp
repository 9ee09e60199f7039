#include "Scripts/Game/NpcMade/GWoldNpcMade.h"

#include "Engine/Core/Log.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Moject/GsNpcRole.h"

#include <algorithm>
#include <exception>

namespace Tidewold {

void GWoldNpcMade::DropGone() {
    std::erase_if(npcRoles, [](const Engine::Ref<GsNpcRole>& r) { return !r || r->IsRemoved(); });
}

void GWoldNpcMade::OnNpcBuild(GsNpcRole* role, Goods::GenBy origin) {
    (void)origin;
    if (!role) {
        Engine::Log::Error("GWoldNpcMade.OnNpcBuild: no role");
        return;
    }
    DropGone();
    if (std::none_of(npcRoles.begin(), npcRoles.end(), [&](const auto& r) { return r.Get() == role; }))
        npcRoles.emplace_back(role);
    try {
        OwnMapMajor::Ins().Goods.NpcRoleNextBuild(&role->Data());
    } catch (const std::exception& e) {
        Engine::Log::Error("GWoldNpcMade.OnNpcBuild {}: {}", role->Data().id, e.what());
    }
}

GsNpcRole* GWoldNpcMade::FirstRole() {
    DropGone();
    return npcRoles.empty() ? nullptr : npcRoles.front().Get();
}

} // namespace Tidewold
