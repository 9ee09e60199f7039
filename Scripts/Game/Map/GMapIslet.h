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

class GIsletFogs;

// The islet, whose cells open one at a time in design order; only its open cells give the board
// free cells.
class GMapIslet : public Engine::Behaviour {
public:
    const DMapIslet& Data() const { return m_Data; }

    // Once, by the board build: the cells before the saved Index are open, the one at Index is the
    // focus cell (none once every cell is open).
    void OnBuild(const DMapIslet& data);
    // Once, at restore: the fog over the closed cells.
    void OnRestore(const Engine::OrderedMap<std::string, int32_t>& mapFogs);

    // The cell is one of the islet's open cells.
    bool IsTileUnlock(Engine::Vector2Int cell) const;
    bool IsTileUnlock(const DMapTile& tile) const { return IsTileUnlock(tile.coord); }

    // The islet's progress in the save tree.
    MMIsland::DIslet& m_FocusData() const;

protected:
    DMapIslet m_Data;
    // The open cells by cell key; the value is always 1.
    Engine::OrderedMap<std::string, int> m_Tiles;
    std::optional<DMapTile> m_FocusTile;
    Engine::Ref<GIsletFogs> m_Fogs;
};

} // namespace Tidewold
