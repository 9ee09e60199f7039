#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/DReward.h"
#include "Engine/Core/Vector2.h"

#include <string>
#include <vector>

namespace Tidewold {

// One player level; row i is level i + 1.
struct DLevelItem {
    int Level = 0;
    int Exp = 0; // total exp at which the level begins
    std::vector<DReward> Awards;
};

// An NPC conversion: the goods an item of that level turns into.
struct DGAConvert {
    DGoodsType Type = DGoodsType::None;
    int Level = 0;
    std::string Goods;
    int Count = 0;
};

// Player levels, speed-up prices and NPC conversions.
class XlsShare {
public:
    std::vector<DLevelItem> Levels;
    std::vector<Engine::Vector2Int> Accelerate; // x = minutes left (ascending), y = gems
    std::vector<DGAConvert> Converts;

    // The level of a total exp: a row position + 1, not the row's Level field.
    int LvlBuild(int exp) const;
    // The row of a 1-based level, clamped to the table.
    const DLevelItem& LvlItem(int level) const;
};

} // namespace Tidewold
