#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Core/Vector2.h"

#include <string>
#include <vector>

namespace Tidewold {

// How a task is handed out.
enum class DTaskMold : int { None = 0, Routine = 1, RdmInOrder = 2, RdmNormal = 3, Daily = 4 };

// What a task counts.
enum class DTaskType : int {
    None = 0,
    GoodsBuild = 1001,
    FogUnlock = 1002,
    GatherOver = 1003,
    CastleGA = 1004,
    NpcMadeOrder = 1005,
    MatOneCollect = 1006,
    BoxOpenOne = 1007,
    Mining = 1008,
    GatherAny = 1009,
    Merge52 = 1010,
    Merge31 = 1011,
    MarketBuy = 1012,
    GotCoin = 1013,
    CostCoin = 1014,
    Worker = 1015,
    MatAnyCollect = 1016,
    BoxOpenAny = 1017,
    CostGem = 1018,
};

// Carried with a task; nothing reads it.
enum class DTaskLead : int {
    None = 0,
    Lead1 = 101,
    Lead2 = 102,
    Lead3 = 103,
    Lead4 = 104,
    Lead5 = 105,
    Lead6 = 106,
    Lead7 = 107,
    Lead8 = 108,
    Lead9 = 109,
};

// One task.
struct DTaskItem {
    int id = 0;
    DTaskMold mold = DTaskMold::None;
    DTaskType type = DTaskType::None;
    std::string item;           // goods id the task is about; "" when the type alone says it
    Engine::Vector2Int number;  // range of the target count
    int previous = 0;           // task to finish first; 0 or less = none
    std::vector<DReward> reward;
    DTaskLead lead = DTaskLead::None;
    std::string dialogue; // decimal id of the story dialogue shown on unlock; "" = none
    std::string title;    // "Quest" word keys
    std::string desc;
};

} // namespace Tidewold
