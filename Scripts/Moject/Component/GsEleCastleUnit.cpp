#include "Scripts/Moject/Component/GsEleCastleUnit.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

void GsEleCastleUnit::Awake() {
    Engine::SceneObject* obj = GetObject();
    mRender = obj->GetComponent<Engine::SpriteRenderer>();
    Engine::SceneObject* parent = obj->Parent();
    mParent = parent ? parent->GetComponent<Engine::SpriteRenderer>() : nullptr;
    // A castle whose picture sits on a child of its object sorts its slots by that picture.
    if (!mParent && parent)
        if (auto* goods = parent->GetComponent<Goods>()) mParent = goods->Icon();
}

void GsEleCastleUnit::Update() {
    auto* render = mRender.Get();
    auto* parent = mParent.Get();
    if (!render || !parent) return;
    render->SetSortingLayerID(parent->SortingLayerID());
    render->SetSortingOrder(parent->SortingOrder() + GetObject()->GetSiblingIndex() + 1);
}

} // namespace Tidewold
