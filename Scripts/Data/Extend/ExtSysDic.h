#pragma once
#include "Design/Utility/SafeMath.h"
#include "Engine/Core/OrderedMap.h"

#include <string>

namespace Tidewold {

// Counting inserts of drop lists and cargo maps.
class ExtSysDic {
public:
    // dict[k] + v for a present key (saturating), else a new key with v.
    static void AddTo(Engine::OrderedMap<std::string, int>& dict, const std::string& k, int v) {
        if (int* n = dict.Find(k))
            *n = SafeMath::Add(*n, v);
        else
            dict.Put(k, v);
    }
};

} // namespace Tidewold
