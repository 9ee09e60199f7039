/*
 * Opens the islet's cells one after another as the player gains goods, and keeps the save record,
 * the open cells, the focus cell and its panel in step. OnBuild derives the open cells and the
 * focus cell from the saved Index; OnRestore then makes the fog and starts listening for added
 * goods. From there a matching gain runs through OnGoodsAdd to UnlockCheck, which updates the
 * panel and, once enough is gathered, opens the cell, refreshes the board's free cells and moves
 * the record on.
 */
#include "Scripts/Game/Map/GMapIslet.h"

#include "Design/DataXls/DGoodsItem.h"
#include "Design/Utility/SafeMath.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GIsletFogs.h"
#include "Scripts/Game/Map/GIsletLock.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Pools/MonoPool.h"

#include <exception>

namespace Tidewold {

MMIsland::DIslet& GMapIslet::m_FocusData() const {
    return OwnMapMajor::Ins().Island.Islet;
}

bool GMapIslet::IsTileUnlock(Engine::Vector2Int cell) const {
    return m_Tiles.Contains(GMapGrid::KeyOf(cell));
}

bool GMapIslet::IsFocusTile(const DMapTile& tile) const {
    return m_FocusTile && m_FocusTile->coord == tile.coord;
}

void GMapIslet::OnBuild(const DMapIslet& data) {
    m_Data = data;
    m_Tiles.Clear();
    m_FocusTile.reset();
    MMIsland::DIslet& record = m_FocusData();
    if (record.Index < 0) {
        // Read as it stands, a negative index would open no cell yet count as past the end.
        Engine::Log::Error(
            "GMapIslet {}: the saved index {} is negative; the islet starts from its first cell", data.id,
            record.Index);
        record.Index = 0;
    }
    // With Index 2 and five tiles, tiles 0 and 1 are put in m_Tiles, tile 2 becomes the focus cell
    // and the loop stops, so 3 and 4 stay closed. With Index 5 the loop runs out: all are open and
    // no focus cell is set.
    for (int i = 0; i < static_cast<int>(m_Data.tiles.size()); ++i) {
        const DMapTile& tile = m_Data.tiles[static_cast<size_t>(i)];
        if (i == record.Index) {
            m_FocusTile = tile;
            break;
        }
        m_Tiles.Put(GMapGrid::KeyOf(tile.coord), 1);
    }
    OnFocusChange();
}

void GMapIslet::OnRestore(const Engine::OrderedMap<std::string, int32_t>& mapFogs) {
    (void)mapFogs;
    auto* fogs = Engine::SceneObject::Create(m_Data.id)->AddComponent<GIsletFogs>();
    m_Fogs = fogs;
    fogs->Init(this);
    // Attached after the first island's silent unlock in the build, so its goods are not counted.
    if (!m_Counting) {
        EvMoject::Ins().OnMojectAdd.Add(this, &GMapIslet::OnGoodsAdd);
        m_Counting = true;
    }
}

void GMapIslet::OnDestroy() {
    // The flag pairs attaching with detaching, so the event keeps no handler to a destroyed islet.
    if (m_Counting) EvMoject::Ins().OnMojectAdd.Remove(this, &GMapIslet::OnGoodsAdd);
    m_Counting = false;
}

void GMapIslet::FogReBuild(bool isFirst) {
    (void)isFirst;
    if (GIsletFogs* fogs = m_Fogs.Get()) fogs->FogReBuild();
}

void GMapIslet::OnGoodsAdd(const DGoodsItem* goods, int count) {
    if (!goods || count <= 0) return;
    try {
        MMIsland::DIslet& record = m_FocusData();
        if (record.Index >= static_cast<int>(m_Data.tiles.size())) return;
        if (!m_FocusTile || goods->id != m_FocusTile->goods) return;
        record.Goods = SafeMath::Add(record.Goods, count);
        UnlockCheck();
    } catch (const std::exception& e) {
        // What was counted stays counted.
        Engine::Log::Error("GMapIslet.OnGoodsAdd {} +{}: {}", goods->id, count, e.what());
    }
}

void GMapIslet::UnlockCheck() {
    if (!m_FocusTile) return;
    MMIsland::DIslet& record = m_FocusData();
    // The panel gets the new amount before the threshold test, so it also shows a gain that does
    // not yet open the cell.
    if (GIsletLock* lock = m_FocusLock.Get()) lock->OnAmount(*m_FocusTile, record);
    // With gather 5 and Goods 4, a gain of 3 makes 7: the cell opens and Goods restarts at 0, so
    // the surplus 2 is lost.
    if (record.Goods < m_FocusTile->gather) return;

    // Must come before EmptiesRefresh, which asks IsTileUnlock about each islet tile and would
    // otherwise leave this cell out.
    m_Tiles.Put(GMapGrid::KeyOf(m_FocusTile->coord), 1);
    if (GMapMap* map = GMapMap::Ins.Get())
        map->EmptiesRefresh();
    else
        Engine::Log::Error("GMapIslet.UnlockCheck {}: no map to take the opened cell", m_Data.id);

    record.Index += 1;
    record.Goods = 0;
    m_FocusTile.reset();
    if (record.Index < static_cast<int>(m_Data.tiles.size()))
        m_FocusTile = m_Data.tiles[static_cast<size_t>(record.Index)];
    FogReBuild(false);
    OnFocusChange();
}

void GMapIslet::OnFocusChange() {
    if (!m_FocusTile) {
        if (GIsletLock* lock = m_FocusLock.Get()) Kelvo::GameApp::Destroy(lock);
        m_FocusLock.Reset();
        return;
    }
    // One panel serves all focus cells in turn and is spawned only when there is none. After a
    // failed spawn m_FocusLock stays empty, so the next focus change tries again.
    if (!m_FocusLock) {
        GMapMap* map = GMapMap::Ins.Get();
        try {
            GIsletLock* lock = MonoPool::SpawnMapIsletLock(map ? map->TranLock.Get() : nullptr);
            lock->island = this;
            lock->SortLayer();
            m_FocusLock = lock;
        } catch (const std::exception& e) {
            // A scene without the panel's pool still opens its cells.
            Engine::Log::Error("GMapIslet {}: no panel over the focus cell: {}", m_Data.id, e.what());
            return;
        }
    }
    m_FocusLock->OnChange(*m_FocusTile, m_FocusData());
}

} // namespace Tidewold
