/*
 * Carries a number of seconds through load, spending and save, and hangs one of two tips over the
 * item. OnInit settles the number from the saved state, UseTime lowers it and ToData writes it
 * back under the key OnInit reads. Both tips go through TipShow and TipHide, which fill and empty
 * the slot they are handed, so an empty slot means the next show spawns a new tip. A tap swaps the
 * tips, a drag takes both away, and the end of a move or of the spawn animation brings the bar
 * back.
 */
#include "Scripts/Moject/GsEPGnome.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Active/AtvPkgMgr.h"
#include "Scripts/Game/Tooltip/GTipGnomeTime.h"
#include "Scripts/Pools/MonoPool.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Tidewold {

// With 100 left and a delta of 250 the result is -150: the value is not stopped at 0, and nothing
// here removes the gnome.
void GsEPGnome::UseTime(int delta) {
    // Clamped so that a huge build cannot wrap the budget round to a large one.
    lastTimeSec = static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(lastTimeSec) - delta, INT_MIN, INT_MAX));
}

void GsEPGnome::OnInit(const Json& json) {
    Goods::OnInit(json);
    // Set before the save is read, so a missing, null or non-integer entry leaves the full budget.
    lastTimeSec = timeTotalSec;
    if (!json.is_object()) {
        Engine::Log::Error("GsEPGnome.OnInit {}: the saved state is not an object; the full {} s are used",
                           Data().id, timeTotalSec);
    } else if (auto it = json.find(KeyDataRemain); it != json.end() && !it->is_null()) {
        if (it->is_number_integer()) {
            const bool huge = it->is_number_unsigned() && it->get<uint64_t>() > INT_MAX;
            // Values above INT_MAX are caught while still unsigned, since the largest would turn
            // negative as int64_t. A saved 5000000000 becomes 2147483647 and is logged; a saved
            // -150 is kept.
            const int64_t v = huge ? INT_MAX : it->get<int64_t>();
            lastTimeSec = static_cast<int>(std::clamp<int64_t>(v, INT_MIN, INT_MAX));
            if (huge || lastTimeSec != v)
                Engine::Log::Error("GsEPGnome.OnInit {}: \"Remain\" {} is out of range; {} is kept", Data().id,
                                   it->dump(), lastTimeSec);
        } else {
            Engine::Log::Error("GsEPGnome.OnInit {}: \"Remain\" is no integer ({}); the full {} s are used",
                               Data().id, it->dump(), timeTotalSec);
        }
    }
    // Needs the budget settled first, as the tip is handed this gnome. Other origins get their bar
    // from OnAnimGenOver.
    if (Origin() == GenBy::Restore) TipProgressShow();
}

void GsEPGnome::TipShow(Engine::Ref<GTipGnomeTime>& slot, bool isTime) {
    if (IsRemoved()) return;
    if (!slot) {
        GTipGnomeTime* tip = isTime ? MonoPool::SpawnTipGnomeTime() : MonoPool::SpawnTipGnomeProgress();
        if (!tip) return; // the pool said why
        Engine::Transform* t = tip->GetTransform();
        // Parented first, because the scale and position below are relative to the gnome.
        t->SetParent(GetTransform(), false);
        // Seen, like the item, through the map's camera.
        if (auto* canvas = tip->GetObject()->GetComponentInChildren<Engine::Canvas>(true))
            canvas->WorldCamera = Engine::Camera::Main();
        t->SetLocalScale({TipScale, TipScale, TipScale});
        t->SetLocalPosition(isTime ? TipTimeAt : TipProgressAt);
        slot = tip;
    }
    slot->Show(this);
}

void GsEPGnome::TipHide(Engine::Ref<GTipGnomeTime>& slot) {
    if (GTipGnomeTime* tip = slot.Get()) tip->Hide();
    slot.Reset();
}

void GsEPGnome::TipProgressShow() {
    TipShow(mTipProgress, false);
}

void GsEPGnome::TipProgressHide() {
    TipHide(mTipProgress);
}

void GsEPGnome::TipTimeShow() {
    TipShow(mTipTime, true);
}

void GsEPGnome::TipTimeHide() {
    TipHide(mTipTime);
}

void GsEPGnome::DeSpawn() {
    if (IsRemoved()) return;
    Goods::DeSpawn();
    // The tips hang under the gnome and would go with it; they are let go of here all the same.
    TipProgressHide();
    TipTimeHide();
    AtvPkgMgr::CheckGnomeEP(true);
}

void GsEPGnome::OnTapDown() {
    HoverArrowHide();
}

void GsEPGnome::OnTapMoveBegin() {
    Goods::OnTapMoveBegin();
    TipProgressHide();
    TipTimeHide();
    HoverArrowHide();
}

void GsEPGnome::OnTapClick() {
    HoverArrowHide();
    if (IsRemoved()) return;
    // One tip at a time: the bar gives way to the time, and the other way round.
    GTipGnomeTime* progress = mTipProgress.Get();
    // With the bar up, a tap empties its slot and shows the time; the next tap finds no bar and
    // lands in the other branch.
    if (progress && progress->GetObject()->ActiveSelf()) {
        TipProgressHide();
        TipTimeShow();
    } else {
        TipTimeHide();
        TipProgressShow();
    }
}

void GsEPGnome::OnMoveStart() {
    Goods::OnMoveStart();
}

void GsEPGnome::OnMoveEnd() {
    Goods::OnMoveEnd();
    // Only the bar returns after a drag, even if the time was showing before it. TipShow itself
    // refuses a removed gnome.
    TipProgressShow();
}

Goods::Json GsEPGnome::ToData() {
    Json o = Goods::ToData();
    o[KeyDataRemain] = lastTimeSec;
    return o;
}

void GsEPGnome::OnAnimGenOver() {
    Goods::OnAnimGenOver();
    TipProgressShow();
}

} // namespace Tidewold
