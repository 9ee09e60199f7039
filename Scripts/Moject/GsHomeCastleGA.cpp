#include "Engine/Core/Log.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Moject/GsHomeCastle.h"

namespace Tidewold {

bool GsHomeCastle::CanEat(Goods* goods) const {
    (void)goods;
    return false;
}

void GsHomeCastle::Eat(Goods* unit) {
    if (!unit) return;
    Engine::Log::Error("GsHomeCastle.Eat {}: the castle takes no {}; it goes back", Data().id, unit->Data().id);
    if (GWoldGameAR::MojTileChanged(unit, GMapGrid::GridInvalidGet(unit->Coord()), false)) unit->MoveToTargetLine();
}

void GsHomeCastle::EatByAdmin(int expDelta) { GAExp += expDelta; }

bool GsHomeCastle::OnBtnGA() { return false; }

} // namespace Tidewold
