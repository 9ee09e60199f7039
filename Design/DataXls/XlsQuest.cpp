/*
 * Indexes the quest lists by task id and adjusts one daily task to the player's level. The indexes
 * point at the tasks themselves, so what DailyFix changes is also seen through TaskById.
 */
#include "Design/DataXls/XlsQuest.h"

#include "Engine/Core/Log.h"

namespace Tidewold {

void XlsQuest::Init() {
    for (DTaskItem& task : routine) OriginTaskRoutine.Put(task.id, &task);
    for (DTaskItem& task : daily) originTaskDaily.Put(task.id, &task);
    for (DTaskItem& task : random) OriginTaskRandom.Put(task.id, &task);
    // Order tasks of all groups share one index, so their ids must differ across groups.
    for (DTaskOrder& group : orders)
        for (DTaskItem& task : group.items) OriginTaskOrder.Put(task.id, &task);
    for (const DTaskUnlock& unlock : unlocks) OriginTaskUnlocks.Put(unlock.id, &unlock);
}

const DTaskItem* XlsQuest::TaskById(int taskId) const {
    for (const auto* dic : {&OriginTaskRoutine, &originTaskDaily, &OriginTaskRandom, &OriginTaskOrder})
        if (DTaskItem* const* task = dic->Find(taskId)) return *task;
    Engine::Log::Error("GetTaskById null {}", taskId);
    return nullptr;
}

void XlsQuest::DailyFix(int level) {
    const char* from = level >= 13 ? EP_A2 : EP_A3;
    const char* to = level >= 13 ? EP_A3 : EP_A2;
    for (DTaskItem& task : daily) {
        // At most one task changes per call, the first match in list order.
        if (task.item == from) {
            task.item = to;
            return;
        }
    }
}

} // namespace Tidewold
