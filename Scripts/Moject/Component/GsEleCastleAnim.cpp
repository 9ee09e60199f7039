/*
 * Waits for the castle to be built, then shows the animation and copies the picture's sorting to
 * it. LateUpdate does both: it polls the castle's status until completion is latched, and from
 * then on compares the picture with the last sorting applied.
 */
#include "Scripts/Moject/Component/GsEleCastleAnim.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Moject/GsHomeCastle.h"

namespace Tidewold {

void GsEleCastleAnim::Awake() {
    // Starts from the group's own sorting, so the first comparison in LateUpdate is with what the
    // group really has.
    if (auto* group = mEleAnim.Get()) {
        mAnimSortLayerId = group->SortingLayerID();
        mAnimSortOrder = group->SortingOrder();
    }
}

void GsEleCastleAnim::Start() {
    _castle = GetObject()->GetComponent<GsHomeCastle>();
    if (!_castle) Engine::Log::Error("GsEleCastleAnim {}: no castle on the object", GetObject()->Name());
    if (!mCastle || !mEleAnim)
        Engine::Log::Error("GsEleCastleAnim {}: the template names no castle picture or animation",
                           GetObject()->Name());
}

void GsEleCastleAnim::LateUpdate() {
    GsHomeCastle* castle = _castle.Get();
    Engine::SortingGroup* group = mEleAnim.Get();
    if (!castle || !group) return;
    if (!isCastleComplete) {
        // The comparison relies on the enum's order: each status numbered above BuildIng counts as
        // built.
        if (static_cast<int>(castle->Status) <= static_cast<int>(GsHomeCastle::GsStatus::BuildIng)) return;
        isCastleComplete = true;
        group->GetObject()->SetActive(true);
    }
    const Engine::SpriteRenderer* picture = mCastle.Get();
    if (!picture) return;
    // Both values must match to skip the write, since a picture can change layer and keep its
    // order.
    if (picture->SortingLayerID() == mAnimSortLayerId && picture->SortingOrder() == mAnimSortOrder) return;
    mAnimSortLayerId = picture->SortingLayerID();
    mAnimSortOrder = picture->SortingOrder();
    group->SetSortingLayerID(mAnimSortLayerId);
    group->SetSortingOrder(mAnimSortOrder);
}

} // namespace Tidewold
