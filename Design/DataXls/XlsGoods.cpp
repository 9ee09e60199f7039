/*
 * Indexes the goods table and its side tables, then answers lookups on them. Init walks the loaded
 * lists and stores pointers to their rows, so it must run after loading and again whenever a list
 * changes. The lookups differ on a miss: some give null, some throw, and some fall back to a
 * default or nearest row, so check which kind you call.
 */
#include "Design/DataXls/XlsGoods.h"

#include "Design/Utility/DesignAccess.h"
#include "Engine/Core/Log.h"

#include <algorithm>
#include <stdexcept>

namespace Tidewold {

namespace {
bool IsMineNewbie(const DGoodsItem& data) {
    return data.grade == XlsGoods::MineNewbieA || data.grade == XlsGoods::MineNewbieB;
}
} // namespace

void XlsGoods::Init() {
    // Emptied first because the chains below are appended to; a second run would otherwise list
    // the rows twice.
    DicAchieve.Clear();
    DicGoods.Clear();
    DicGradeCastle.Clear();
    DicCastleGradeUp.Clear();
    DicCropReap.Clear();

    for (const DGoodsItem& row : Goods) {
        DicGoods.Put(row.id, &row);
        // Only a HOME row without a next level stands for its grade, so lower castle levels are
        // not found through DicGradeCastle.
        if (row.type == DGoodsType::HOME && row.next <= 0) DicGradeCastle.Put(row.grade, &row);
        // Rows without first-discovery rewards stay findable by id but join no chain.
        if (row.achieve.empty()) continue;
        // Gathering points chain by the first character of the grade: "A1" and "A2" would share
        // the chain "A".
        std::string key = row.type == DGoodsType::GA ? row.grade.substr(0, 1) : row.grade;
        if (row.type == DGoodsType::PRODUCT) {
            // A product is listed with the marks of its grade.
            AchieveChains* marks = DicAchieve.Find(DGoodsType::MARK);
            // Table order matters here: a rewarded MARK row of the same grade must come earlier,
            // since a product does not start a chain. DicAchieve therefore gets no PRODUCT entry,
            // and GoodsAchieve throws for that type.
            std::vector<const DGoodsItem*>* chain = marks ? marks->Find(key) : nullptr;
            if (!chain)
                throw std::runtime_error(fmt::format(
                    "XlsGoods: PRODUCT {} has first-discovery rewards but no MARK chain of grade {} precedes it",
                    row.id, key));
            chain->push_back(&row);
        } else {
            DicAchieve[row.type][key].push_back(&row);
        }
    }
    for (const DReapItem& reap : CropReaps) DicCropReap.Put(reap.GoodsId, &reap);
    for (const DHomeUpItem& up : HomeUpgrade) DicCastleGradeUp.Put(up.Grade, &up);
}

const DGoodsItem* XlsGoods::GoodsById(const std::string& id) const {
    const DGoodsItem* const* row = DicGoods.Find(id);
    return row ? *row : nullptr;
}

const DGoodsItem* XlsGoods::GoodsByIndex(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= Goods.size()) return nullptr;
    return &Goods[static_cast<size_t>(index)];
}

bool XlsGoods::GoodsIsFour(const DGoodsItem& goods) {
    return (goods.type == DGoodsType::HOME && goods.next <= 0) || goods.type == DGoodsType::RE;
}

const DGoodsItem* XlsGoods::GoodsCastleByGrade(const std::string& grade) const {
    const DGoodsItem* const* row = DicGradeCastle.Find(grade);
    if (!row) {
        Engine::Log::Error("GoodsCastleByGrade {} null", grade);
        return nullptr;
    }
    return *row;
}

const XlsGoods::AchieveChains& XlsGoods::GoodsAchieve(DGoodsType type) const {
    const AchieveChains* chains = DicAchieve.Find(type);
    if (!chains)
        throw std::out_of_range(fmt::format("XlsGoods.GoodsAchieve: no chains of type {}", DGoodsTypeName(type)));
    return *chains;
}

const DReapItem& XlsGoods::CropReapById(const std::string& id) const {
    const DReapItem* const* reap = DicCropReap.Find(id);
    if (!reap) throw std::out_of_range(fmt::format("XlsGoods.CropReapById: no crop row for {}", id));
    return **reap;
}

const DMiningItem& XlsGoods::GetMiningData(const DGoodsItem& data, int level) const {
    // Level 1 is row 0. Level 0 or a level past the table throws, and the error names the list
    // that was chosen by grade.
    return DesignAt(IsMineNewbie(data) ? Mining1 : Mining2, static_cast<long>(level) - 1,
                    IsMineNewbie(data) ? "XlsGoods.Mining1" : "XlsGoods.Mining2");
}

const DMineBuild& XlsGoods::GetMineBuild(const DGoodsItem& data, int level) const {
    return DesignAt(IsMineNewbie(data) ? MineBuild1 : MineBuild2, static_cast<long>(level) - 1,
                    IsMineNewbie(data) ? "XlsGoods.MineBuild1" : "XlsGoods.MineBuild2");
}

const DMakeInfo& XlsGoods::NpcMadeByCookID(const std::string& goods) const {
    for (const DMakeInfo& info : NpcMade)
        if (info.Target == goods) return info;
    // An unknown target gets the first recipe; only an empty list throws.
    return DesignAt(NpcMade, 0, "XlsGoods.NpcMade");
}

bool XlsGoods::IsNeedBuild(const DGoodsItem& data) const {
    // The first HomeBuild row sets the threshold, so it has to hold the lowest level that needs
    // building. Other item types never read the list, because && stops before it.
    return data.type == DGoodsType::HOME && data.level >= DesignAt(HomeBuild, 0, "XlsGoods.HomeBuild").Level;
}

const DBuildingItem* XlsGoods::GetBuildItem(int level, bool isMax) const {
    if (isMax) return &HomeBMax;
    for (const DBuildingItem& row : HomeBuild)
        if (row.Level == level) return &row;
    return nullptr;
}

const DHomeGenItem& XlsGoods::HomeGAByLvl(int level) const {
    long count = static_cast<long>(HomeGA.size());
    // Levels outside the table use its nearest end: with 5 rows, level 9 reads row 4. An empty
    // table makes this 0, so the index becomes -1 and DesignAt throws.
    long clamped = std::min<long>(std::max(level, 1), count);
    return DesignAt(HomeGA, clamped - 1, "XlsGoods.HomeGA");
}

const std::vector<const DGoodsItem*>& XlsGoods::HomeFoods(const DGoodsItem& castle) const {
    // GoodsAchieve throws first when the type has no chains at all; the check below covers a
    // missing grade.
    const std::vector<const DGoodsItem*>* foods = GoodsAchieve(castle.type).Find(castle.grade);
    if (!foods)
        throw std::out_of_range(
            fmt::format("XlsGoods.HomeFoods: no {} chain of grade {}", DGoodsTypeName(castle.type), castle.grade));
    return *foods;
}

int XlsGoods::HomeExpByEat(const DGoodsItem& homeUnit) const {
    // Levels past the table use its last entry, while level 0 gives index -1 and throws.
    long index = std::min<long>(static_cast<long>(homeUnit.level) - 1, static_cast<long>(HomeEatExp.size()) - 1);
    return DesignAt(HomeEatExp, index, "XlsGoods.HomeEatExp");
}

const DHomeUpItem& XlsGoods::HomeUpItem(const DGoodsItem& castle) const {
    if (const DHomeUpItem* const* own = DicCastleGradeUp.Find(castle.grade)) return **own;
    // A grade without its own row shares the row of grade "C".
    if (const DHomeUpItem* const* fallback = DicCastleGradeUp.Find(CastleUpXGrade)) return **fallback;
    throw std::out_of_range(
        fmt::format("XlsGoods.HomeUpItem: no upgrade row for grade {} nor {}", castle.grade, CastleUpXGrade));
}

int XlsGoods::HomeGALvlByExp(const DHomeUpItem& data, int exp) {
    const auto& bands = data.Exp;
    // With y values 0, 100 and 300, exp 150 lies between entries 1 and 2 and gives level 2; exp
    // 300 passes the loop and gives 3, the list's size.
    if (exp < DesignAt(bands, 0, "DHomeUpItem.Exp").y) return 1;
    for (size_t i = 0; i + 1 < bands.size(); ++i)
        if (bands[i].y <= exp && exp < bands[i + 1].y) return static_cast<int>(i) + 1;
    return static_cast<int>(bands.size());
}

Engine::Vector2Int XlsGoods::ExpNeed(const DHomeUpItem& data, int level) {
    // Levels from 4 on share the band of level 4.
    int clamped = std::clamp(level, 1, 4);
    // x is the exp at which the level begins and y the exp at which the next one does. Level 7 is
    // read as 4 and takes entries 3 and 4, so the list needs five entries from level 4 on.
    return {DesignAt(data.Exp, clamped - 1, "DHomeUpItem.Exp").y, DesignAt(data.Exp, clamped, "DHomeUpItem.Exp").y};
}

} // namespace Tidewold
