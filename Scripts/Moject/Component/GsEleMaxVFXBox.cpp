/*
 * Stacks four renderers around the icon: for order 10 they take 8, 9, 11 and 12, leaving 10 to the
 * icon.
 */
#include "Scripts/Moject/Component/GsEleMaxVFXBox.h"

#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Tidewold {

void GsEleMaxVFXBox::SortAround(int layer, int order) {
    auto* b2 = back2.Get();
    auto* b1 = back1.Get();
    auto* f1 = front1.Get();
    auto* f2 = front2.Get();
    // Either all four are sorted or none is.
    if (!b2 || !b1 || !f1 || !f2) return;
    // They change together, so b2 answers for all.
    if (b2->SortingLayerID() == layer && b2->SortingOrder() == order - 2) return;
    b2->SetSortingLayerID(layer);
    b2->SetSortingOrder(order - 2);
    b1->SetSortingLayerID(layer);
    b1->SetSortingOrder(order - 1);
    f1->SetSortingLayerID(layer);
    f1->SetSortingOrder(order + 1);
    f2->SetSortingLayerID(layer);
    f2->SetSortingOrder(order + 2);
}

} // namespace Tidewold
