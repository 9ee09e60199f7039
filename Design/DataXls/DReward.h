#pragma once
#include <string>

namespace Tidewold {

// A reward, or a price: a currency and an amount, or an item and a count.
struct DReward {
    enum class Type : int { Empty = -1, Exp = 0, Coin = 1, Gem = 2, Energy = 3, Magic = 4, Item = 100 };

    Type type = Type::Empty;
    int num = 0;
    std::string item; // goods id of an Item reward; "" when none

    static DReward Default() { return {}; }

    // The same reward `count` times over; the amount saturates instead of overflowing.
    DReward operator*(int count) const;

    // Names of reward icons in rich text: "1" coin, "2" gem, "3" energy, "4" magic, anything else exp.
    static Type NameToType(const std::string& name);

    bool operator==(const DReward&) const = default;
};

} // namespace Tidewold
