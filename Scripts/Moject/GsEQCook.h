#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// Cooking equipment: a tap throws out the goods of its recipe, the first onto its own cell, and the
// equipment leaves the board.
class GsEQCook : public Goods {
public:
    // The arrow points at it below this player level.
    static constexpr int ArrowLevel = 5;

    void OnTapClick() override;
    void OnMoveEnd() override;
    bool GTipArrowVerify() override;
    void OnAnimGenOver() override;
};

} // namespace Tidewold
