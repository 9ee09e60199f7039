#pragma once
#include "Design/DataAsset/DesignTables.h"

#include <string>
#include <vector>

namespace Tidewold {

// The design lookups that several subsystems share, over the tables of ResDesign::Ins.
class ResFunc {
public:
    static ResFunc& Ins();

    const DGoodsItem* GoodsById(const std::string& id) const;
    const DGoodsItem* GoodsByIndex(int index) const;
    bool GoodsIsFour(const DGoodsItem& goods) const;
    bool IsNeedBuild(const DGoodsItem& data) const;
    const DGoodsItem* GoodsCastleByGrade(const std::string& grade) const;
    const DBuildingItem* GetBuildItem(int level, bool isMax) const;
    const DHomeGenItem& HomeGAByLvl(int level) const;
    const XlsGoods::AchieveChains& GoodsAchieve(DGoodsType type) const;
    // The reward a goods stands for; the id must be in the table.
    DReward AwardsById(const std::string& goodsId) const;
    // Levels[level], 0-based and not clamped (an error outside the list).
    const DLevelItem& LevelByLvl(int level) const;
    // The type's icon for a task without item; the collection picture of a finished NPC (possibly
    // none); else the goods icon.
    std::string TaskIcon(const DTaskItem& task) const;
    // The task's title and description words ("Quest" table).
    std::string TaskName(const DTaskItem& task) const;
    std::string TaskDesc(const DTaskItem& task) const;
    const std::vector<const DActiveTarget*>& ActiveTarget(int id) const;
    int GemsByMinute(int minute) const;
    int GemsBySecond(int second) const { return GemsByMinute(second / 60); }

private:
    ResFunc() = default;
};

} // namespace Tidewold
