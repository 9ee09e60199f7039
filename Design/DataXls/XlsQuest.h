#pragma once
#include "Design/DataXls/DTaskItem.h"
#include "Design/Utility/Built.h"
#include "Design/Utility/TupleV2.h"
#include "Engine/Core/OrderedMap.h"

#include <string>
#include <vector>

namespace Tidewold {

// One group of order tasks.
struct DTaskOrder {
    std::vector<DTaskItem> items;
};

// The unlock condition of a task: a goods to own (or whose next level to own) and an island to unlock.
struct DTaskUnlock {
    int id = 0;
    std::string item;
    std::string fog;
};

// The quest table.
class XlsQuest {
public:
    static constexpr const char* EP_A2 = "EP_A2";
    static constexpr const char* EP_A3 = "EP_A3";

    std::vector<DTaskItem> routine;
    std::vector<DTaskItem> random;
    std::vector<DTaskItem> daily;
    std::vector<DTaskOrder> orders;
    std::vector<DTaskUnlock> unlocks;
    std::vector<TupleV2<std::string, int>> dailyReward;

    // Built by Init.
    Built<Engine::OrderedMap<int, DTaskItem*>> OriginTaskRoutine;
    Built<Engine::OrderedMap<int, DTaskItem*>> OriginTaskRandom;
    Built<Engine::OrderedMap<int, DTaskItem*>> OriginTaskOrder;
    Built<Engine::OrderedMap<int, DTaskItem*>> originTaskDaily;
    Built<Engine::OrderedMap<int, const DTaskUnlock*>> OriginTaskUnlocks;

    // Inserts or replaces by id; does not clear first.
    void Init();
    // Routine, daily, random, then order tasks; logs "GetTaskById null {id}" and gives null for none.
    const DTaskItem* TaskById(int taskId) const;
    // From level 13 the first daily task asking for EP_A2 asks for EP_A3; below, the reverse.
    void DailyFix(int level);
};

} // namespace Tidewold
