/*
 * Answers shared design lookups by reading the tables behind ResDesign::Design() at the time of
 * the call, so the singleton keeps no data of its own. Goods queries are forwarded to XlsGoods,
 * while task icons, active targets and gem counts are worked out here. GoodsById gives null for an
 * unknown id, and the methods here that need the row turn that null into std::out_of_range. Task
 * words go through ResWord, whose icon lookup comes back to GoodsById.
 */
#include "Design/Utility/ResFunc.h"
#include "Design/Utility/ResWord.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/DesignAccess.h"

#include <stdexcept>

namespace Tidewold {

ResFunc& ResFunc::Ins() {
    static ResFunc ins;
    return ins;
}

const DGoodsItem* ResFunc::GoodsById(const std::string& id) const {
    return ResDesign::Design().XlsGoods.GoodsById(id);
}

const DGoodsItem* ResFunc::GoodsByIndex(int index) const {
    return ResDesign::Design().XlsGoods.GoodsByIndex(index);
}

bool ResFunc::GoodsIsFour(const DGoodsItem& goods) const {
    return XlsGoods::GoodsIsFour(goods);
}

bool ResFunc::IsNeedBuild(const DGoodsItem& data) const {
    return ResDesign::Design().XlsGoods.IsNeedBuild(data);
}

const DGoodsItem* ResFunc::GoodsCastleByGrade(const std::string& grade) const {
    return ResDesign::Design().XlsGoods.GoodsCastleByGrade(grade);
}

const DBuildingItem* ResFunc::GetBuildItem(int level, bool isMax) const {
    return ResDesign::Design().XlsGoods.GetBuildItem(level, isMax);
}

const DHomeGenItem& ResFunc::HomeGAByLvl(int level) const {
    return ResDesign::Design().XlsGoods.HomeGAByLvl(level);
}

const XlsGoods::AchieveChains& ResFunc::GoodsAchieve(DGoodsType type) const {
    return ResDesign::Design().XlsGoods.GoodsAchieve(type);
}

DReward ResFunc::AwardsById(const std::string& goodsId) const {
    const DGoodsItem* row = GoodsById(goodsId);
    if (!row) throw std::out_of_range("ResFunc.AwardsById: unknown goods " + goodsId);
    return row->award;
}

const DLevelItem& ResFunc::LevelByLvl(int level) const {
    return DesignAt(ResDesign::Design().XlsShare.Levels, level, "XlsShare.Levels");
}

std::string ResFunc::TaskIcon(const DTaskItem& task) const {
    const ResDesign& design = ResDesign::Design();
    if (task.item.empty()) {
        // The key is the decimal text of the enum value, so a type with value 3 is looked up as
        // "3" and renumbering the enum breaks the match. A type without an entry gives an empty
        // icon, not an exception.
        const std::string* icon = design.AssetMap.taskIcon.Find(std::to_string(static_cast<int>(task.type)));
        return icon ? *icon : std::string();
    }
    const DGoodsItem* row = GoodsById(task.item);
    if (!row) throw std::out_of_range("ResFunc.TaskIcon: unknown goods " + task.item);
    if (row->type == DGoodsType::NPC && row->next <= 0) return design.AssetMap.NpcAchieveById(row->id);
    return row->icon;
}

std::string ResFunc::TaskName(const DTaskItem& task) const {
    return ResWord::WordTaskName(task.title);
}
std::string ResFunc::TaskDesc(const DTaskItem& task) const {
    return ResWord::WordTaskDesc(task.desc);
}

const std::vector<const DActiveTarget*>& ResFunc::ActiveTarget(int id) const {
    const auto* rows = ResDesign::Design().XlsActive.DicTarget.Find(id);
    if (!rows) throw std::out_of_range("ResFunc.ActiveTarget: no rows for target " + std::to_string(id));
    return *rows;
}

// Step lookup over entries of (minute, gems), which must be sorted by ascending x. With (5,1),
// (10,3), (30,8): minute 4 gives 0, minute 12 lies in [10, 30) and gives 3, and minute 30 or more
// gives 8.
int ResFunc::GemsByMinute(int minute) const {
    const auto& steps = ResDesign::Design().XlsShare.Accelerate;
    // Reading entry 0 through DesignAt stops an empty table here, before back() is reached.
    const Engine::Vector2Int& first = DesignAt(steps, 0, "XlsShare.Accelerate");
    if (minute < first.x) return 0;
    if (minute == first.x) return first.y;
    for (size_t i = 1; i < steps.size(); ++i)
        if (steps[i - 1].x <= minute && minute < steps[i].x) return steps[i - 1].y;
    return steps.back().y;
}

} // namespace Tidewold
