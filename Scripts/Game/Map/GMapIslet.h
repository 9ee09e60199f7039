#pragma once
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"
#include "Scripts/Data/Model/MMIsland.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Tidewold {

struct DGoodsItem;
class GIsletFogs;
class GIsletLock;

// The islet, whose cells open one at a time in design order: the cell in turn (the focus cell) opens
// once the player has come to own as many new items of its goods id as it asks. Only its open cells
// give the board free cells. Its progress (Index, Goods) lives in the save.
class GMapIslet : public Engine::Behaviour {
public:
    const DMapIslet& Data() const { return m_Data; }

    // Once, by the board build: the cells before the saved Index are open, the one at Index is the
    // focus cell (none once every cell is open; a negative Index reads as 0). Then the panel.
    void OnBuild(const DMapIslet& data);
    // Once, at restore: the fog over the closed cells, and the counting of owned goods for the rest
    // of the scene.
    void OnRestore(const Engine::OrderedMap<std::string, int32_t>& mapFogs);
    // Redraws the fog: the clouds of open cells go, the focus cloud shows the focus haze, the others
    // their edges.
    void FogReBuild(bool isFirst);

    // The cell is one of the islet's open cells.
    bool IsTileUnlock(Engine::Vector2Int cell) const;
    bool IsTileUnlock(const DMapTile& tile) const { return IsTileUnlock(tile.coord); }
    // The tile is the focus cell.
    bool IsFocusTile(const DMapTile& tile) const;

    // Handler of EvMoject::OnMojectAdd: owned items of the focus goods count towards the focus cell.
    void OnGoodsAdd(const DGoodsItem* goods, int count);
    // Opens the focus cell once enough is counted: at most one cell per call, nothing carried over.
    void UnlockCheck();
    // The panel follows the focus cell: placed on it, or removed once every cell is open.
    void OnFocusChange();

    // The islet's progress in the save tree.
    MMIsland::DIslet& m_FocusData() const;

    static constexpr int FogFocusSprite = 6;

    // The open cells by cell key; the value is always 1.
    Engine::OrderedMap<std::string, int> m_Tiles;
    // The focus cell; none once every cell is open.
    std::optional<DMapTile> m_FocusTile;
    // The panel over the focus cell; none once every cell is open.
    Engine::Ref<GIsletLock> m_FocusLock;
    Engine::Ref<GIsletFogs> m_Fogs;

protected:
    void OnDestroy() override;

    DMapIslet m_Data;
    bool m_Counting = false;
};

} // namespace Tidewold
