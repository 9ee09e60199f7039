#include "Scripts/Moject/GsNpcRole.h"

#include "Scripts/Game/NpcMade/GWoldNpcMade.h"

namespace Tidewold {

void GsNpcRole::OnInit(const Json& json) {
    GsPlaceholder::OnInit(json);
    // A scene without the dispatcher has no orders to hand out.
    if (GWoldNpcMade* made = GWoldNpcMade::Ins.Get()) made->OnNpcBuild(this, Origin());
}

} // namespace Tidewold
