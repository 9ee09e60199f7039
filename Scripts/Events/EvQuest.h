/*
 * Hands the task row concerned to the handlers of quest progress and completion; a Reset drops
 * those handlers.
 */
#pragma once
#include "Scripts/Events/EvHub.h"
#include "Scripts/Events/EvTypes.h"

namespace Tidewold {

// Quest progress.
class EvQuest : public EvHub<EvQuest> {
public:
    HubEvent<const DTaskItem*> OnProgress;
    HubEvent<const DTaskItem*> OnComplete;
    HubEvent<const DTaskItem*> OnDailyComplete;

private:
    friend class EvHub<EvQuest>;
    EvQuest() = default;
};

} // namespace Tidewold
