#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// The merge joker: merged with any group, it counts as the goods of the item it is dropped on.
class GsEPCrystal : public Goods {
public:
    static constexpr const char* GRADE = "D";

    // The goods it stands for during a drag, set by drag targeting; none until it hovers a group.
    const DGoodsItem* substitute = nullptr;

    void OnInit(const Json& json) override;
    void OnMoveEnd() override;

private:
    // The top-level glow, asked for once.
    void GlowCheck();
};

} // namespace Tidewold
