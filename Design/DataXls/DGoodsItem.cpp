/*
 * Converts goods types to text and back, with one switch as the source of the names for both
 * directions.
 */
#include "Design/DataXls/DGoodsItem.h"

#include <charconv>

namespace Tidewold {

std::string DGoodsTypeName(DGoodsType type) {
    switch (type) {
    case DGoodsType::NPC: return "NPC";
    case DGoodsType::HOME: return "HOME";
    case DGoodsType::MARK: return "MARK";
    case DGoodsType::PRODUCT: return "PRODUCT";
    case DGoodsType::EQ: return "EQ";
    case DGoodsType::GA: return "GA";
    case DGoodsType::BOX: return "BOX";
    case DGoodsType::RE: return "RE";
    case DGoodsType::EP: return "EP";
    case DGoodsType::EPHOME: return "EPHOME";
    case DGoodsType::FIXGA: return "FIXGA";
    case DGoodsType::FARMER: return "FARMER";
    case DGoodsType::EX: return "EX";
    case DGoodsType::None: break;
    }
    // None also ends up here and gives "0".
    return std::to_string(static_cast<int>(type));
}

bool DGoodsTypeFromName(const std::string& text, DGoodsType& out) {
    // A new named type needs a case in the switch and a higher bound here, or its name can't be
    // read back.
    for (int v = 1; v <= 13; ++v)
        if (text == DGoodsTypeName(static_cast<DGoodsType>(v))) {
            out = static_cast<DGoodsType>(v);
            return true;
        }
    int v = 0;
    // The number must use up the whole text: "7" gives BOX and "99" passes without a name, but
    // "7x" fails and leaves out untouched.
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return false;
    out = static_cast<DGoodsType>(v);
    return true;
}

} // namespace Tidewold
