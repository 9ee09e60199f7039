/*
 * Puts the two sparkle renderers one and two orders above the icon.
 */
#include "Scripts/Moject/Component/GsEleMaxVFXAward.h"

#include "Engine/Anim/ParticleSystemRenderer.h"

namespace Tidewold {

void GsEleMaxVFXAward::SortAround(int layer, int order) {
    auto* f1 = front1.Get();
    auto* f2 = front2.Get();
    if (!f1 || !f2) return;
    // Both are written together, so f1 answers for the pair.
    if (f1->SortingLayerID() == layer && f1->SortingOrder() == order + 1) return;
    f1->SetSortingLayerID(layer);
    f1->SetSortingOrder(order + 1);
    f2->SetSortingLayerID(layer);
    f2->SetSortingOrder(order + 2);
}

} // namespace Tidewold
