#include "Scripts/Game/Map/GMapIslet.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIsletFogs.h"

namespace Tidewold {

MMIsland::DIslet& GMapIslet::m_FocusData() const {
    return OwnMapMajor::Ins().Island.Islet;
}

bool GMapIslet::IsTileUnlock(Engine::Vector2Int cell) const {
    return m_Tiles.Contains(GMapGrid::KeyOf(cell));
}

void GMapIslet::OnBuild(const DMapIslet& data) {
    m_Data = data;
    m_Tiles.Clear();
    m_FocusTile.reset();
    int index = m_FocusData().Index;
    if (index < 0) {
        Engine::Log::Error(
            "GMapIslet {}: the saved index {} is negative; the islet starts from its first cell", data.id,
            index);
        index = 0;
    }
    for (int i = 0; i < static_cast<int>(m_Data.tiles.size()); ++i) {
        const DMapTile& tile = m_Data.tiles[static_cast<size_t>(i)];
        if (i == index) {
            m_FocusTile = tile;
            break;
        }
        m_Tiles.Put(GMapGrid::KeyOf(tile.coord), 1);
    }
    // The focus panel comes with the islet's counting.
}

void GMapIslet::OnRestore(const Engine::OrderedMap<std::string, int32_t>& mapFogs) {
    (void)mapFogs;
    auto* fogs = Engine::SceneObject::Create(m_Data.id)->AddComponent<GIsletFogs>();
    m_Fogs = fogs;
    fogs->Init(this);
    // Counting towards the focus cell (EvMoject::OnMojectAdd) comes with the islet's counting.
}

} // namespace Tidewold
