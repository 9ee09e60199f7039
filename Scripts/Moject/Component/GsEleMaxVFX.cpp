/*
 * Sets the glow at its offset and hands the icon's layer and order to the subclass, at once in
 * SetTarget and then every LateUpdate.
 */
#include "Scripts/Moject/Component/GsEleMaxVFX.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

void GsEleMaxVFX::SetTarget(Goods* target) {
    _target = target;
    GetTransform()->SetLocalPosition(LocalOffset);
    SortCheck();
}

void GsEleMaxVFX::SortCheck() {
    Goods* target = _target.Get();
    Engine::SpriteRenderer* icon = target ? target->Icon() : nullptr;
    // Without an icon the last sorting stays.
    if (!icon) return;
    SortAround(icon->SortingLayerID(), icon->SortingOrder());
}

void GsEleMaxVFX::LateUpdate() {
    SortCheck();
}

} // namespace Tidewold
