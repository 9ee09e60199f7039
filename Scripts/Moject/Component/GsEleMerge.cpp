/*
 * Drives a mergeable item's hint and exit as a small state machine. SetStatus switches the state
 * and restarts the clock; Update adds the frame time and moves the item accordingly. MergeTipY
 * loops until another status is set, while MergeTipN and Merged end by themselves through Rest and
 * Exit. OnBuild has to come first, since nothing moves without an item.
 */
#include "Scripts/Moject/Component/GsEleMerge.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Scripts/Moject/Goods.h"

#include <algorithm>
#include <cmath>

namespace Tidewold {

namespace {

constexpr float kZeroLength = 1e-5f;

float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}

} // namespace

void GsEleMerge::OnBuild(Goods* item) {
    mGoods = item;
    Rest();
}

// Resets the state only; the item stays where it stands, so callers bring it to its place
// beforehand.
void GsEleMerge::Rest() {
    m_Status = MergeStatus::Idle;
    matchTimeDelta = 0;
    matchTarget = {};
    m_Phase = Phase::Rest;
    m_Cycle = 0;
}

void GsEleMerge::SetStatus(MergeStatus status, Engine::Vector3 target) {
    m_Status = status;
    matchTimeDelta = 0;
    matchTarget = target;
    m_Phase = Phase::Rest;
    m_Cycle = 0;
    Goods* goods = mGoods.Get();
    if (!goods) {
        Engine::Log::Error("GsEleMerge.SetStatus {}: no item", static_cast<int>(status));
        return;
    }
    switch (status) {
    case MergeStatus::Merged: {
        goods->AnimHide();
        Engine::Transform* t = goods->GetTransform();
        Engine::Tweens::Scale(t, Engine::Vector3{0, 0, 0}, AnimMerged);
        if (Engine::SpriteRenderer* icon = goods->Icon()) {
            // The fade waits 0.1 seconds and lasts 0.2, so it ends together with the 0.3 second
            // shrink and slide.
            Engine::Sequence::Create().SetTarget(icon).AppendInterval(AnimExit).Append(
                Engine::Tweens::Fade(icon, 0, AnimMerged - AnimExit));
        }
        // Only the item component and its collider are switched off; this component keeps updating
        // to finish the slide.
        goods->SetEnabled(false);
        if (auto* collider = goods->GetComponent<Engine::BoxCollider2D>()) collider->SetEnabled(false);
        break;
    }
    case MergeStatus::MergeTipY: {
        const Engine::Vector3 cell = goods->GridPos();
        const Engine::Vector3 toward = target - cell;
        const float length = toward.Magnitude();
        // A target on the cell itself has no direction; the zero vector avoids a division by zero
        // and makes the cell the lean point.
        const Engine::Vector3 direction = length <= kZeroLength ? Engine::Vector3{} : toward / length;
        // From cell (0, 0) to target (3, 4) the length is 5 and the direction (0.6, 0.8), so the
        // lean point is (0.15, 0.2).
        matchTarget = cell + direction * TipLean;
        break;
    }
    case MergeStatus::MergeTipN:
    case MergeStatus::Idle:
        break;
    }
}

// Covers a fraction of the distance still left, not of the whole way. As the fraction grows the
// item closes in faster than linearly: 0.25 and then 0.5 leave 0.75 and then 0.375 of the way. At
// 1 it stands on the goal.
void GsEleMerge::Approach(Goods& goods, Engine::Vector3 goal, float fraction) {
    const Engine::Vector3 at = goods.Position();
    goods.SetPosition(at + (goal - at) * fraction);
}

void GsEleMerge::Update() {
    if (m_Status == MergeStatus::Idle) return;
    Goods* goods = mGoods.Get();
    if (!goods) return;
    matchTimeDelta += Engine::Time::DeltaTime();
    const float t = matchTimeDelta;
    switch (m_Status) {
    case MergeStatus::MergeTipN:
        Approach(*goods, goods->GridPos(), Clamp01(t / AnimExit));
        // The step above ran with fraction 1, so the item is back on its cell before the state
        // rests.
        if (t >= AnimExit) Rest();
        break;
    case MergeStatus::MergeTipY:
        Wiggle(*goods);
        break;
    case MergeStatus::Merged:
        Approach(*goods, matchTarget, Clamp01(t / AnimMerged));
        if (t >= AnimMerged) Exit(*goods);
        break;
    case MergeStatus::Idle:
        break;
    }
}

// Splits the running time into loops of 0.8 seconds. At 1.1 seconds the cycle is 1, t is 0.3 and u
// is 0.1, which lies in the way in, at 0.1 / 0.35 or about 0.29.
void GsEleMerge::Wiggle(Goods& goods) {
    const float loop = AnimWait + AnimMatchInOut;
    const int cycle = static_cast<int>(std::floor(matchTimeDelta / loop));
    const float t = std::fmod(matchTimeDelta, loop);
    const float u = t - AnimWait;
    const Phase phase = t < AnimWait ? Phase::Rest : (u < AnimMatchIn ? Phase::In : Phase::Out);
    // Finish what the last frame left unfinished before going on.
    if (m_Phase == Phase::In && (phase != Phase::In || cycle != m_Cycle)) goods.SetPosition(matchTarget);
    // The cycle is compared too, because a long frame can land in the same phase of a later loop.
    // When both corrections apply, this one comes last and the item starts from its cell.
    if ((m_Phase == Phase::In || m_Phase == Phase::Out) && (phase == Phase::Rest || cycle != m_Cycle))
        goods.SetPosition(goods.GridPos());
    m_Phase = phase;
    m_Cycle = cycle;
    switch (phase) {
    case Phase::Rest:
        break;
    case Phase::In:
        Approach(goods, matchTarget, Clamp01(u / AnimMatchIn));
        break;
    case Phase::Out:
        Approach(goods, goods.GridPos(), Clamp01((u - AnimMatchIn) / AnimMatchOut));
        break;
    }
}

void GsEleMerge::Exit(Goods& goods) {
    Rest();
    // Off the object first: the item's own departure must not run this exit again.
    Engine::Destroy(this);
    // The item is still reached through the goods parameter after this.
    mGoods.Reset();
    goods.HoverArrowHide();
    goods.DeSpawn();
}

} // namespace Tidewold
