/*
 * Keeps two independent pieces of tutorial state, the dimming overlay with its flag and an
 * optional drag lock. SetMaskActive flips the flag at once and lets a fade catch up with it.
 * LockGridSet stores the lock in grid cells, and the two checks answer from that copy until it is
 * replaced or removed.
 */
#include "Scripts/Quest/GWoldGuide.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/Tweens.h"
#include "Scripts/Game/Grid/GMapGrid.h"

namespace Tidewold {

namespace {
constexpr float kMaskAlpha = 0.75f;
constexpr float kMaskShowTime = 0.2f;
constexpr float kMaskHideTime = 1.f;
} // namespace

void GWoldGuide::SetMaskActive(bool visible) {
    isInGuide = visible;
    Engine::SpriteRenderer* overlay = mask.Get();
    if (!overlay) return;
    // A fade-out left running would end by switching off the object that a new show has just
    // turned on.
    Engine::Tweens::Kill(overlay);
    if (visible) {
        overlay->GetObject()->SetActive(true);
        Engine::Tweens::Fade(overlay, kMaskAlpha, kMaskShowTime);
        return;
    }
    Engine::Ref<Engine::SpriteRenderer> held = overlay;
    Engine::Tweens::Fade(overlay, 0.f, kMaskHideTime).OnComplete([held] {
        if (Engine::SpriteRenderer* r = held.Get()) r->GetObject()->SetActive(false);
    });
}

void GWoldGuide::LockGridSet(Engine::Vector2Int from, const std::vector<Engine::Vector2Int>& to) {
    // Design marks less the map offset are grid cells: with an offset of (2, 3), mark (10, 8)
    // becomes cell (8, 5).
    const Engine::Vector2Int offset = ResDesign::Design().mapOffset();
    LockGrid lock;
    lock.from = from - offset;
    lock.to.reserve(to.size());
    for (Engine::Vector2Int mark : to)
        lock.to.push_back(mark - offset);
    mLockGrid = std::move(lock);
}

void GWoldGuide::LockGridRemove() {
    mLockGrid.reset();
}

// Keys are compared by the cell's name, so a lock naming a cell off the grid matches nothing rather
// than failing every check with an error.
bool GWoldGuide::LockGridFromCheck(const std::string& key) const {
    if (!mLockGrid) return true;
    return key == GMapGrid::KeyOf(mLockGrid->from);
}

bool GWoldGuide::LockGridToCheck(const std::string& key) const {
    if (!mLockGrid) return true;
    if (key == GMapGrid::KeyOf(mLockGrid->from)) return true;
    // With no targets only the source cell passes; the emptiness test has to come first, as
    // front() needs an element.
    return !mLockGrid->to.empty() && key == GMapGrid::KeyOf(mLockGrid->to.front());
}

} // namespace Tidewold
