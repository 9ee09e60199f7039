#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/XlsGoods.h"

#include <string>

namespace DesignRows {

// A goods row for small fixtures; the index is set when it is appended.
inline Tidewold::DGoodsItem Row(std::string id, Tidewold::DGoodsType type, std::string grade, int level,
                                int next = 0, bool achieve = false) {
    Tidewold::DGoodsItem r;
    r.id = std::move(id);
    r.type = type;
    r.grade = std::move(grade);
    r.level = level;
    r.next = next;
    r.icon = "ico_" + r.id;
    if (achieve) r.achieve.push_back({Tidewold::DReward::Type::Gem, 1, ""});
    return r;
}

inline void Append(Tidewold::XlsGoods& goods, Tidewold::DGoodsItem row) {
    row.index = static_cast<int>(goods.Goods.size());
    goods.Goods.push_back(std::move(row));
}

} // namespace DesignRows
