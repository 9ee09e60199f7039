#pragma once
#include "Design/DataXls/DReward.h"

#include <string>
#include <vector>

namespace Tidewold {

// The kind of a goods row; 0 is no kind.
enum class DGoodsType : int {
    None = 0,
    NPC = 1,
    HOME = 2,
    MARK = 3,
    PRODUCT = 4,
    EQ = 5,
    GA = 6,
    BOX = 7,
    RE = 8,
    EP = 9,
    EPHOME = 10,
    FIXGA = 11,
    FARMER = 12,
    EX = 13,
};

// The type's name as the collection book's title keys and saved maps use it ("HOME"); the number as
// text for a value without a name.
std::string DGoodsTypeName(DGoodsType type);
// Reads either form back (a name, or a number in decimal); false for anything else.
bool DGoodsTypeFromName(const std::string& text, DGoodsType& out);

// What using the goods does.
enum class DGoodsAction : int { None = 0, OnlyMerge = 1, OnlyReward = 2, MergeReward = 3, Other = 4 };

// One goods row.
struct DGoodsItem {
    int index = 0;         // own position in XlsGoods::Goods
    std::string icon;      // sprite name
    std::string Template;  // template name of the board item ("template" in the data)
    std::string id;
    DGoodsType type = DGoodsType::None;
    std::string grade;
    int level = 0;
    int next = 0;          // position of the merge result; 0 or less = last level
    std::string ultimate;  // NPC role whose ownership converts items of this row
    int buyCoin = 0;
    int buyGem = 0;
    std::vector<DReward> merge;
    std::vector<DReward> achieve;
    DReward award;
    DGoodsAction action = DGoodsAction::None;
    int eTGs = 0;
    int eTMerge = 0;

    bool HasNext() const { return next > 0; }
};

} // namespace Tidewold
