#include "Scripts/Moject/GsHomeCastle.h"

#include "Engine/Core/Log.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Moject/GsEPGnome.h"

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

void GsHomeCastle::OnBuildByGnome(GsEPGnome* gnome) {
    if (!gnome) return;
    Engine::Log::Error("GsHomeCastle.OnBuildByGnome {}: the castle takes no gnome; {} goes back", Data().id,
                       gnome->Data().id);
    GWoldGameAR::BuildItemByGnome(this, gnome);
}

} // namespace Tidewold
