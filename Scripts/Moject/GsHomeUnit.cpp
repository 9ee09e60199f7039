#include "Scripts/Moject/GsHomeUnit.h"

#include "Engine/Core/Log.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Moject/GsEPGnome.h"

namespace Tidewold {

void GsHomeUnit::OnBuildByGnome(GsEPGnome* gnome) {
    if (!gnome) return;
    Engine::Log::Error("GsHomeUnit.OnBuildByGnome {}: the unit is complete; {} goes back", Data().id,
                       gnome->Data().id);
    GWoldGameAR::BuildItemByGnome(this, gnome);
}

} // namespace Tidewold
