#include "Scripts/Game/Map/GIsletFogs.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Game/Map/GIslandCloud.h"
#include "Scripts/Game/Map/GIslandFogs.h"
#include "Scripts/Game/Map/GMapIslet.h"

namespace Tidewold {

void GIsletFogs::Init(GMapIslet* islet) {
    m_Islet = islet;
    GIslandFogs::PlaceUnderFog(*this);
    if (!islet) {
        Engine::Log::Error("GIsletFogs.Init {}: no islet", GetObject()->Name());
        return;
    }
    for (const DMapTile& tile : islet->Data().tiles)
        if (!islet->IsTileUnlock(tile))
            if (GIslandCloud* cloud = GIslandFogs::AddCloud(GetTransform(), tile)) cloud->SetFog(0);
}

} // namespace Tidewold
