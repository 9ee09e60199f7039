#pragma once
#include "Engine/Core/SceneObject.h"
#include "Scripts/Moject/Goods.h"

#include <vector>

namespace Tidewold {

// A product of the fields. One tap collects every product on the board into the product stock.
class GsCropCereal : public Goods {
public:
    // The products of the collection under way; empty outside it.
    static std::vector<Engine::Ref<GsCropCereal>> s_List;

    void OnTapClick() override;
    void OnTapMoveBegin() override;
    void OnMoveStart() override;
    void OnMoveEnd() override;
    void OnAnimGenOver() override;

    // Collects this product: its cell freed, counted as owned, gone from the board.
    void Award();
};

} // namespace Tidewold
