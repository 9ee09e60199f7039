#pragma once
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Vector2.h"

namespace Tidewold {

// One island of the map: its design row and whether it is locked under fog, previewed or open.
// Only open islands give the board free cells.
class GMapIsland : public Engine::Behaviour {
public:
    // Saved per island id in the save's MapFogs; an island without an entry is Locked.
    enum class Status : int { Locked = 0, Half = 1, Unlock = 2 };

    DMapIsland data;
    Status mStatus = Status::Locked;

    const DMapIsland& Data() const { return data; }
    bool IsUnlock() const { return mStatus == Status::Unlock; }
    bool IsPreview() const { return mStatus == Status::Half; }
    bool IsLocked() const { return mStatus == Status::Locked; }
    // A purchase island: its id contains "ep".
    bool IsEP() const { return data.id.find("ep") != std::string::npos; }
    // The design centre in grid coordinates.
    Engine::Vector2Int Center() const;
};

} // namespace Tidewold
