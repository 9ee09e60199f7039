#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// An NPC fragment below the finished NPC. Once its NPC is owned it turns, on its cell, into its
// conversion row; it cannot be dragged while that is pending.
class GsNpcUnit : public Goods {
public:
    static constexpr float ConvertDelay = 0.5f;

    // The conversion is pending: the fragment cannot move.
    bool isNpcBuild = false;
    // The conversion was scheduled once.
    bool isBeConverted = false;

    void OnInit(const Json& json) override;
    bool CanMove() override { return !isNpcBuild && Goods::CanMove(); }
    void OnMoveEnd() override;

    // An NPC was owned for the first time: the fragment converts when it now can.
    void OnMergeRole(const DGoodsItem* goods);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ScheduleConvert();
    void Convert();

    // The conversion found the fragment held off its cell: it runs again after the drop.
    bool m_ConvertOnMoveEnd = false;
};

} // namespace Tidewold
