#pragma once
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"

#include <cstdint>
#include <string>

namespace Tidewold {

class GIslandFogs;

// One island of the map: its design row and whether it is locked under fog, previewed or open.
// Only open islands give the board free cells.
class GMapIsland : public Engine::Behaviour {
public:
    // Saved per island id in the save's MapFogs; an island without an entry is Locked.
    enum class Status : int { Locked = 0, Half = 1, Unlock = 2 };

    DMapIsland data;
    Status mStatus = Status::Locked;
    // The island's fog; none while it is open.
    Engine::Ref<GIslandFogs> mFogs;
    // The unlock hint has sent the camera here once already (not saved).
    bool isJumpTipped = false;

    const DMapIsland& Data() const { return data; }
    bool IsUnlock() const { return mStatus == Status::Unlock; }
    bool IsPreview() const { return mStatus == Status::Half; }
    bool IsLocked() const { return mStatus == Status::Locked; }
    // A purchase island: its id contains "ep".
    bool IsEP() const { return data.id.find("ep") != std::string::npos; }
    // The design centre in grid coordinates.
    Engine::Vector2Int Center() const;

    // Once, by the board build, after the island's tiles are made.
    void OnBuild(const DMapIsland& d);
    // The state saved in mapFogs (none: Locked); an island that is not open gets its fog.
    void OnRestore(const Engine::OrderedMap<std::string, int32_t>& mapFogs);
    // Opens the island and places its design items: with isFirst (the first island of a new save)
    // silently, as if restored from the save. An island already open stays as it is.
    void FogUnlock(bool isFirst);
    // Removes the lock panel; nothing without one (the first island opens before any panel exists).
    void LockUnlock();
};

} // namespace Tidewold
