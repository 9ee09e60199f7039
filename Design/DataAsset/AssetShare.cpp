/*
 * Picks currency icons by reward type; an Item reward looks for key 100 before it falls back to 0.
 */
#include "Design/DataAsset/AssetShare.h"

#include <stdexcept>

namespace Tidewold {

std::string AssetShare::CurrencyIcon(DReward::Type type) const {
    if (const std::string* icon = currency.Find(static_cast<int>(type))) return *icon;
    if (const std::string* fallback = currency.Find(0)) return *fallback;
    throw std::out_of_range("AssetShare.currency has no entry 0");
}

} // namespace Tidewold
