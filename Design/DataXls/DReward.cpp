/*
 * Multiplies rewards and maps icon names to reward types.
 */
#include "Design/DataXls/DReward.h"

#include "Design/Utility/SafeMath.h"

namespace Tidewold {

DReward DReward::operator*(int count) const {
    DReward r = *this;
    // Only the amount changes: an Item reward of 3 times 5 is 15 of the same item.
    r.num = SafeMath::Mul(num, count);
    return r;
}

DReward::Type DReward::NameToType(const std::string& name) {
    if (name == "1") return Type::Coin;
    if (name == "2") return Type::Gem;
    if (name == "3") return Type::Energy;
    if (name == "4") return Type::Magic;
    return Type::Exp;
}

} // namespace Tidewold
