#include "Scripts/Moject/GsExEnergy.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Game/GWoldGameAR.h"

namespace Tidewold {

void GsExEnergy::OnBuild(const DGoodsItem& data, GenBy genBy) {
    Goods::OnBuild(data, genBy);
    m_Light = nullptr;
    Engine::Transform* t = GetTransform();
    if (t->ChildCount() == 0) return;
    auto* light = t->GetChild(0)->GetObject()->GetComponent<Engine::SpriteRenderer>();
    // A template whose first child is the icon itself has no glow.
    if (light && light != Icon()) m_Light = light;
}

void GsExEnergy::LateUpdate() {
    Engine::SpriteRenderer* light = m_Light.Get();
    Engine::SpriteRenderer* icon = Icon();
    if (!light || !icon) return;
    light->SetSortingLayerID(icon->SortingLayerID());
    light->SetSortingOrder(icon->SortingOrder() - 1);
}

void GsExEnergy::OnTapMoveBegin() {
    Goods::OnTapMoveBegin();
    HoverArrowHide();
}

void GsExEnergy::OnTapClick() {
    HoverArrowHide();
    if (IsRemoved()) return;
    GWoldGameAR::MojTileRemove(this);
    DeSpawn();
    OwnMapMajor::Ins().Active.Infinite = InfiniteSeconds;
}

void GsExEnergy::OnMoveStart() {
    Goods::OnMoveStart();
    HoverArrowHide();
}

void GsExEnergy::OnMoveEnd() {
    Goods::OnMoveEnd();
    if (!IsRemoved()) HoverArrowShow();
}

void GsExEnergy::OnAnimGenOver() {
    Goods::OnAnimGenOver();
}

} // namespace Tidewold
