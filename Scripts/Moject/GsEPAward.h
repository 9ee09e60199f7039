#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A reward item: a tap pays its row's reward and the item leaves the board.
class GsEPAward : public Goods {
public:
    // The arrow points at magic rewards up to this player level.
    static constexpr int ArrowLevel = 4;

    // The row's reward, read when the item is built.
    DReward award;

    void OnBuild(const DGoodsItem& data, GenBy genBy) override;
    void OnInit(const Json& json) override;
    void OnTapMoveBegin() override;
    void OnTapClick() override;
    void OnMoveStart() override;
    void OnMoveEnd() override;
    bool GTipArrowVerify() override;
    void OnAnimGenOver() override;
};

} // namespace Tidewold
