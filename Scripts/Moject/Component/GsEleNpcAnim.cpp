/*
 * Copies the parent sprite's sorting and colour onto the art whenever they differ from the last
 * values taken. Awake finds the renderers and records the art's own state, Update compares against
 * that record, and SortOrder can also be called directly to copy the sorting without waiting for
 * Update.
 */
#include "Scripts/Moject/Component/GsEleNpcAnim.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Tidewold {

namespace {

// Compared with a squared distance, so it equals a difference of 0.00001 in a single channel.
constexpr float kColorEpsilon = 1e-10f;

float DistanceSquared(const Engine::Color& a, const Engine::Color& b) {
    const float r = a.r - b.r, g = a.g - b.g, bl = a.b - b.b, al = a.a - b.a;
    return r * r + g * g + bl * bl + al * al;
}

} // namespace

void GsEleNpcAnim::Awake() {
    Engine::SceneObject* obj = GetObject();
    Engine::SceneObject* parent = obj->Parent();
    mParent = parent ? parent->GetComponent<Engine::SpriteRenderer>() : nullptr;
    mSortGroup = obj->GetComponent<Engine::SortingGroup>();
    mRender = obj->GetComponent<Engine::SpriteRenderer>();
    // Recording the group's real sorting makes the first Update copy the parent's only if it
    // differs.
    if (auto* group = mSortGroup.Get()) {
        mSortLayerId = group->SortingLayerID();
        mSortOrder = group->SortingOrder();
    }
    if (auto* render = mRender.Get()) mColor = render->GetColor();
}

void GsEleNpcAnim::SortOrder() {
    auto* parent = mParent.Get();
    auto* group = mSortGroup.Get();
    if (!parent || !group) return;
    group->SetSortingLayerID(parent->SortingLayerID());
    group->SetSortingOrder(parent->SortingOrder());
    // Without this record Update would see a difference and sort again every frame.
    mSortLayerId = parent->SortingLayerID();
    mSortOrder = parent->SortingOrder();
}

void GsEleNpcAnim::Update() {
    auto* parent = mParent.Get();
    if (!parent) return;
    if (parent->SortingLayerID() != mSortLayerId || parent->SortingOrder() != mSortOrder) SortOrder();
    const Engine::Color color = parent->GetColor();
    // Alpha is part of the distance, so a fade of the parent reaches the art as well.
    if (DistanceSquared(color, mColor) >= kColorEpsilon) {
        if (auto* render = mRender.Get()) render->SetColor(color);
        mColor = color;
    }
}

} // namespace Tidewold
