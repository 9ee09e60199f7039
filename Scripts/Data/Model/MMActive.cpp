/*
 * Updates saved activity state: the worker offer, a fresh target event, and the daily flags on a
 * new day.
 */
#include "Scripts/Data/Model/MMActive.h"

#include "Design/Utility/SafeMath.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

#include <algorithm>

namespace Tidewold {

void MMActive::MAWorker::OnWorkerBuy(int totalCount) {
    // With 5 offers the index stops at 4, the last one.
    WorkerIndex = std::min(SafeMath::Add(WorkerIndex, 1), SafeMath::Add(totalCount, -1));
}

void MMActive::MATarget::Reset() {
    Exp = 0;
    Id = 0;
    Level = 0;
    Time = 0;
    Gold = false;
    Award1.assign(10, 0);
    Award2.assign(10, 0);
}

void MMActive::OnRestored() {
    if (OwnMapMajor::Ins().IsSameDay) return;
    Energy.IsPaid = false;
    Energy.IsTipped = false;
    Worker.WorkerVideo = 0;
}

} // namespace Tidewold
