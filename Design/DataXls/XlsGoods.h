#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/Utility/Built.h"
#include "Design/Utility/IDWeight.h"
#include "Design/Utility/TupleV2.h"
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Vector2.h"

#include <string>
#include <vector>

namespace Tidewold {

// A crop row.
struct DReapItem {
    std::string GoodsId;
    std::string CoolDown; // template shown while the crop cools down
    std::string Withered; // template shown once it is used up
    int Time = 0;
    int Limit = 0;
    int Exp = 0;
    std::vector<GenEntry> GenX;
    GenEntry GenLast;
    int LastEnergy = 0;
    int LastTime = 0;
    int LastExp = 0;
};

// One mine level.
struct DMiningItem {
    int Type = 0;
    int Level = 0;
    int Loop = 0;
    int Capacity = 0;
    int Energy = 0;
    int Exp = 0;
    GenEntry GenX;
    std::vector<GenEntry> GenLast;
    int AtvTargetExp = 0;
};

// The building job of a mine level.
struct DMineBuild {
    int Type = 0;
    int Loop = 0;
    int Time = 0;
};

struct DMakeItem {
    std::string Goods;
    int Count = 0;
};

// An NPC order recipe.
struct DMakeInfo {
    std::string Target;
    int Delay = 0;
    std::vector<DMakeItem> Cereal;
    std::vector<DMakeItem> Awards;
};

// Castle level bands of a grade: the y of entry i is the exp at which castle level i + 1 begins.
struct DHomeUpItem {
    std::string Grade;
    std::vector<Engine::Vector2Int> Exp;
};

// Castle production of one castle level.
struct DHomeGenItem {
    int Level = 0;
    int Time = 0;
    int Energy = 0;
    int Exp = 0;
    GenEntry GenX;
};

// A building job; x applies to a beginner (grade "A") item, y to the others.
struct DBuildingItem {
    int Level = 0;
    Engine::Vector2Int Time;
    Engine::Vector2Int Exp;
    Engine::Vector2Int Coin;
};

// The goods table and the side tables of the item kinds.
class XlsGoods {
public:
    // A level-gated unlock row of the random drop lists.
    struct DUnlock : IDWeight {
        std::string Goods;
        int Level = 0;
        int Weight = 0;
        int Delete = 0; // 0 = never; else the row drops out once the player's level exceeds it

        int Weighting(bool replace) const override {
            (void)replace;
            return Weight;
        }
    };

    static constexpr const char* MineNewbieA = "A";
    static constexpr const char* MineNewbieB = "B";
    static constexpr const char* CastleUpXGrade = "C";

    std::vector<DGoodsItem> Goods;
    std::vector<std::string> NpcRoles;
    std::vector<std::string> HomeCastles;
    std::vector<DBuildingItem> HomeBuild;
    DBuildingItem HomeBMax;
    std::vector<DHomeGenItem> HomeGA;
    std::vector<DHomeUpItem> HomeUpgrade;
    std::vector<int> HomeEatExp;
    std::vector<DReapItem> CropReaps;
    std::vector<std::string> CropCereal;
    std::vector<DMiningItem> Mining1;
    std::vector<DMiningItem> Mining2;
    std::vector<DMineBuild> MineBuild1;
    std::vector<DMineBuild> MineBuild2;
    std::vector<DMakeInfo> NpcMade;
    std::vector<DUnlock> UnlockCropUnit;
    std::vector<DUnlock> UnlockCropCereal;
    std::vector<DUnlock> UnlockCropCook;

    using AchieveChains = Engine::OrderedMap<std::string, std::vector<const DGoodsItem*>>;

    // Built by Init.
    Built<Engine::OrderedMap<std::string, const DGoodsItem*>> DicGoods;
    Built<Engine::OrderedMap<DGoodsType, AchieveChains>> DicAchieve;
    Built<Engine::OrderedMap<std::string, const DGoodsItem*>> DicGradeCastle;
    Built<Engine::OrderedMap<std::string, const DHomeUpItem*>> DicCastleGradeUp;
    Built<Engine::OrderedMap<std::string, const DReapItem*>> DicCropReap;

    // Throws when a PRODUCT row with first-discovery rewards finds no MARK chain of its grade.
    void Init();

    const DGoodsItem* GoodsById(const std::string& id) const;
    const DGoodsItem* GoodsByIndex(int index) const;
    static bool GoodsIsFour(const DGoodsItem& goods);
    // Logs "GoodsCastleByGrade {grade} null" and gives null when the grade has no castle.
    const DGoodsItem* GoodsCastleByGrade(const std::string& grade) const;
    const AchieveChains& GoodsAchieve(DGoodsType type) const;
    const DReapItem& CropReapById(const std::string& id) const;
    const DMiningItem& GetMiningData(const DGoodsItem& data, int level) const;
    const DMineBuild& GetMineBuild(const DGoodsItem& data, int level) const;
    const DMakeInfo& NpcMadeByCookID(const std::string& goods) const;
    bool IsNeedBuild(const DGoodsItem& data) const;
    const DBuildingItem* GetBuildItem(int level, bool isMax) const;
    const DHomeGenItem& HomeGAByLvl(int level) const;
    const std::vector<const DGoodsItem*>& HomeFoods(const DGoodsItem& castle) const;
    int HomeExpByEat(const DGoodsItem& homeUnit) const;
    const DHomeUpItem& HomeUpItem(const DGoodsItem& castle) const;
    static int HomeGALvlByExp(const DHomeUpItem& data, int exp);
    static Engine::Vector2Int ExpNeed(const DHomeUpItem& data, int level);
};

} // namespace Tidewold
