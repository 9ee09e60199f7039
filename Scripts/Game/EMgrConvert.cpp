/*
 * Decides whether an NPC fragment must be swapped and for which goods. NpcNeed finds the
 * conversion row and stores its index by goods id; NpcConvert reads that index, so it must come
 * second.
 */
#include "Scripts/Game/EMgrConvert.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/DataXls/DGoodsItem.h"
#include "Design/Utility/ResFunc.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Tidewold {

bool EMgrConvert::NpcNeed(const DGoodsItem& goods) {
    if (converts.Contains(goods.id)) return true;
    // A no is not stored, so the answer can turn to yes once the NPC is owned.
    if (!OwnMapMajor::Ins().Goods.OwnGoodsNpc(goods.ultimate)) return false;
    const auto& rows = ResDesign::Design().XlsShare.Converts;
    // The first row of the level wins: with rows of levels 1, 2, 2, goods of level 2 get index 1.
    for (size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].Level != goods.level) continue;
        converts.Put(goods.id, static_cast<int>(i));
        return true;
    }
    return false;
}

const DGoodsItem& EMgrConvert::NpcConvert(const DGoodsItem& goods) const {
    const int* index = converts.Find(goods.id);
    const auto& rows = ResDesign::Design().XlsShare.Converts;
    if (!index || *index < 0 || static_cast<size_t>(*index) >= rows.size())
        throw std::runtime_error(fmt::format("EMgrConvert.NpcConvert {}: no conversion row", goods.id));
    const std::string& id = rows[static_cast<size_t>(*index)].Goods;
    const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
    if (!row)
        throw std::runtime_error(
            fmt::format("EMgrConvert.NpcConvert {}: the conversion row names no goods row \"{}\"", goods.id, id));
    return *row;
}

} // namespace Tidewold
