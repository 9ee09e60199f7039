#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Core/OrderedMap.h"

#include <string>
#include <vector>

namespace Tidewold {

// Shared sprites and effects (names).
class AssetShare {
public:
    // 0-2 inner fog, 3 left neighbour only, 4 lower neighbour only, 5 neither, 6 preview (and the
    // islet's focus cell), 7 preview of a purchase island.
    std::vector<std::string> fogs;
    Engine::OrderedMap<int, std::string> currency; // reward type number -> icon; 0 (exp) is the fallback
    Engine::OrderedMap<std::string, std::string> particles; // effect templates by name
    std::string scaffold;
    std::string spCastleFill;

    // currency[type], else currency[0]; an error when neither exists.
    std::string CurrencyIcon(DReward::Type type) const;
};

} // namespace Tidewold
