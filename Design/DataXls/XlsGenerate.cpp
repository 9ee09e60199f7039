/*
 * Looks up what chests and gathering points yield. Init indexes the loaded rows by pointer, so it
 * must run once the lists are filled and again after they change; BoxData needs that index, while
 * GetGAItem reads the lists directly.
 */
#include "Design/DataXls/XlsGenerate.h"

#include "Design/DataXls/XlsField.h"
#include "Design/Utility/DesignAccess.h"

#include <algorithm>
#include <stdexcept>

namespace Tidewold {

namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
} // namespace

void XlsGenerate::Init() {
    DicGenID.Clear();
    for (const DGenID& gen : GenIds) DicGenID.Put(gen.Id, &gen);
    DicBoxItem.Clear();
    for (const DGenItem& box : Box) DicBoxItem.Put(box.Goods, &box);
}

const DGenItem& XlsGenerate::BoxData(const DGoodsItem& data) const {
    if (const DGenItem* const* own = DicBoxItem.Find(data.id)) return **own;
    // With 10 rows, level 1 gives 10 + 1 - 4 = 7 and level 3 gives 9, the last row.
    long index = static_cast<long>(Box.size()) + data.level - 4;
    return DesignAt(Box, index, "XlsGenerate.Box (general chest rows)");
}

const DGAItem& XlsGenerate::GetGAItem(const DGoodsItem& data, int gaLvl) const {
    long row = std::max(gaLvl, 0);
    if (data.type == DGoodsType::FIXGA) return DesignAt(GA2, row, "XlsGenerate.GA2");
    if (data.type == DGoodsType::GA) {
        if (data.id == GANewbie) return DesignAt(GA3, row, "XlsGenerate.GA3");
        return DesignAt(GA1, row, "XlsGenerate.GA1");
    }
    throw std::invalid_argument("XlsGenerate.GetGAItem: " + data.id + " is no gathering point");
}

int XlsGenerate::GACount(const DGoodsItem& goods) {
    // XX2 is tested first because such an id also ends in X2 and would get 4 instead of 6.
    if (EndsWith(goods.id, GACountXX2)) return XlsField::GA_AXX2;
    if (EndsWith(goods.id, GACountX2)) return XlsField::GA_AX2;
    return XlsField::GA_A2;
}

} // namespace Tidewold
