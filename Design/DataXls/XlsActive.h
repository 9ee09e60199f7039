#pragma once
#include "Design/DataXls/DReward.h"
#include "Design/Utility/Built.h"
#include "Engine/Core/OrderedMap.h"

#include <string>
#include <vector>

namespace Tidewold {

// A gift pack.
struct DActivePkg {
    std::string Id;   // store product id
    std::string Name; // "Invoker" word key
    std::vector<DReward> Awards;
    std::string Dialogue;
    float Discount = 0.f;
    int Limit = 0; // seconds open
};

// One level of a level-target event.
struct DActiveTarget {
    struct AwardGoods {
        std::string Goods;
        int Number = 0;
        int Gems = 0;
    };

    int Type = 0;  // the target id
    int Level = 0; // 1 to 10
    int Exp = 0;   // cumulative
    int Energy = 0;
    int Gems = 0;
    AwardGoods Award1;
    AwardGoods Award2;
};

struct DActiveTargetExp {
    std::string Goods;
    int ExpBuild = 0;
    int ExpBox = 0;
    int ExpMerge = 0;
};

// The rows of the live-operation activities.
class XlsActive {
public:
    std::vector<DActivePkg> ActivePkg;
    std::vector<DReward> LanternVideo; // item = generation id, num = count
    std::vector<DActiveTarget> ActiveTarget;
    std::vector<DActiveTargetExp> ActiveTargetExp;

    // Built by Init.
    Built<Engine::OrderedMap<std::string, const DActivePkg*>> DicAtvPkg;
    std::vector<int> ListTarget1; // target ids below 100
    std::vector<int> ListTarget2; // target ids 100 and above
    Built<Engine::OrderedMap<int, std::vector<const DActiveTarget*>>> DicTarget;

    // Groups the target rows by runs of equal Type (a type in two runs keeps its last run); a first
    // row of type 0 is an error.
    void Init();
};

} // namespace Tidewold
