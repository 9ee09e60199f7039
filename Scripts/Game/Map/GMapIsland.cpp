#include "Scripts/Game/Map/GMapIsland.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIslandFogs.h"

#include <exception>

namespace Tidewold {

Engine::Vector2Int GMapIsland::Center() const {
    return data.center - ResDesign::Design().mapOffset();
}

void GMapIsland::OnBuild(const DMapIsland& d) {
    data = d;
}

void GMapIsland::OnRestore(const Engine::OrderedMap<std::string, int32_t>& mapFogs) {
    mStatus = Status::Locked;
    if (const int32_t* saved = mapFogs.Find(data.id)) {
        if (*saved >= static_cast<int32_t>(Status::Locked) && *saved <= static_cast<int32_t>(Status::Unlock))
            mStatus = static_cast<Status>(*saved);
        else
            Engine::Log::Error(
                "GMapIsland {}: the saved state {} is no island state; the island stays locked", data.id,
                *saved);
    }
    if (IsUnlock()) return;
    auto* fogs = Engine::SceneObject::Create(data.id)->AddComponent<GIslandFogs>();
    mFogs = fogs;
    fogs->Init(this);
    // The item ghosts of a preview island and the lock panel come with the fog rules.
}

void GMapIsland::FogUnlock(bool isFirst) {
    // A second unlock would place and count the design items again.
    if (IsUnlock()) return;
    OwnMapMajor& save = OwnMapMajor::Ins();
    save.Island.MapFogsUnlock(data.id);
    mStatus = Status::Unlock;
    LockUnlock();
    const Goods::GenBy genBy = isFirst ? Goods::GenBy::Restore : Goods::GenBy::Map;
    for (const DMapTile& tile : data.tiles) {
        if (tile.goods.empty()) continue;
        try {
            const DGoodsItem* row = ResFunc::Ins().GoodsById(tile.goods);
            if (!row) {
                Engine::Log::Error("GMapIsland.FogUnlock {}: the tile {} names no goods row {}", data.id,
                                   GMapGrid::KeyOf(tile.coord), tile.goods);
                continue;
            }
            GWoldGameAR::BuildMojectStay(genBy, *row, GMapGrid::KeyOf(tile.coord),
                                         GWoldGameAR::BuildItemByMapData(*row, tile));
            // Produce is a stock the orders spend, and buildings count once they are built.
            if (row->type != DGoodsType::PRODUCT && !ResFunc::Ins().IsNeedBuild(*row))
                save.Goods.OwnGoodsAdd(row, 1);
        } catch (const std::exception& e) {
            Engine::Log::Error("GMapIsland.FogUnlock {}: the item {} at {}: {}", data.id, tile.goods,
                               GMapGrid::KeyOf(tile.coord), e.what());
        }
    }
    // The experience of a later unlock comes with the fog rules.
    EvIsland::Ins().OnFogUnlock.Raise(this);
}

void GMapIsland::LockUnlock() {
    // The lock panel comes with the fog rules; until then an island has none to remove.
}

} // namespace Tidewold
