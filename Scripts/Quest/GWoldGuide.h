#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <optional>
#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
}

namespace Tidewold {

// The tutorial toolkit of the game scene: its dimming mask and its drag lock. The board reads the
// mask flag to know whether resting items keep their layer and whether drags pan; the touch layer
// asks the lock checks before a pick-up and a drop. The holes, the drag hint and the unlock pop-ups
// come with the tutorial's steps.
class GWoldGuide : public Kelvo::MonoSingleton<GWoldGuide> {
public:
    // The drag lock of one tutorial step, in grid cells.
    struct LockGrid {
        Engine::Vector2Int from;
        std::vector<Engine::Vector2Int> to;
    };

    // The full-map dimming overlay; none in a scene without one.
    Engine::Ref<Engine::SpriteRenderer> mask;

    // True while the tutorial's dimming mask is shown (between SetMaskActive(true) and (false)).
    bool isInGuide = false;
    // The current drag lock; none while no step locks the board.
    std::optional<LockGrid> mLockGrid;

    void SetMaskActive(bool visible);
    // Locks dragging to the item on the mark `from` and drops to the marks `to` (design marks).
    void LockGridSet(Engine::Vector2Int from, const std::vector<Engine::Vector2Int>& to);
    void LockGridRemove();

    // May the item on this cell be picked up: any without a lock, else only the lock's source.
    bool LockGridFromCheck(const std::string& key) const;
    // May the held item be dropped on this cell: any without a lock, else the lock's source (back
    // where it came from) or its first target.
    bool LockGridToCheck(const std::string& key) const;
};

} // namespace Tidewold
