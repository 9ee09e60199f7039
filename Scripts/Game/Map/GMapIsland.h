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
class GIslandLock;
class GMapTile;

// One island of the map: its design row and whether it is locked under fog, previewed or open.
// Only open islands give the board free cells. A locked island shows its fog and a lock panel; a
// preview shows a thinner haze, grey ghosts of its future items and its magic price. An island
// never goes back.
class GMapIsland : public Engine::Behaviour {
public:
    // Saved per island id in the save's MapFogs; an island without an entry is Locked.
    enum class Status : int { Locked = 0, Half = 1, Unlock = 2 };

    DMapIsland data;
    Status mStatus = Status::Locked;
    // The island's lock panel; none once open (and never for the first island).
    Engine::Ref<GIslandLock> mapLock;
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
    // A locked island becomes a preview: haze, ghosts, the panel's magic view, saved as 1.
    void FogPreview();
    // Opens the island and places its design items: with isFirst (the first island of a new save)
    // silently, as if restored from the save; otherwise its exp is awarded from its centre. An island
    // already open stays as it is.
    void FogUnlock(bool isFirst);
    // Redraws the fog edges; only a locked island with fog has edges.
    void FogReBuild(bool isFirst);
    // The lock panel, made once, in the view of the status.
    void LockInit();
    // Removes the lock panel; nothing without one (the first island opens before any panel exists).
    void LockUnlock();
    // The ghosts of the design items and the preview haze over every cloud.
    void MapGoodsPreview();
    // The unlock hint: the camera glides to the island, once per run.
    void JumpToCenter();

    // The tile at the centre; none (with an error line) when the board has no tile there.
    GMapTile* CenterTile() const;

    static constexpr float AwardDelay = 0.5f;
    static constexpr float JumpRise = 0.5f;
    static constexpr int FogPreviewSprite = 6;
    static constexpr int FogPreviewSpriteEP = 7;
};

} // namespace Tidewold
