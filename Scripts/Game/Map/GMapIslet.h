#pragma once
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Vector2.h"

#include <string>

namespace Tidewold {

// The islet, whose cells open one at a time in design order; only its open cells give the board
// free cells.
class GMapIslet : public Engine::Behaviour {
public:
    const DMapIslet& Data() const { return m_Data; }

    // The cell is one of the islet's open cells.
    bool IsTileUnlock(Engine::Vector2Int cell) const;
    bool IsTileUnlock(const DMapTile& tile) const { return IsTileUnlock(tile.coord); }

protected:
    DMapIslet m_Data;
    // The open cells by cell key; the value is always 1.
    Engine::OrderedMap<std::string, int> m_Tiles;
};

} // namespace Tidewold
