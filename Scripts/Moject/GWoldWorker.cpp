#include "Scripts/Moject/GWoldWorker.h"

#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"

namespace Tidewold {

void GWoldWorker::OnCreate() {
    OwnProfile::Ins().WorkerRefresh();
}
void GWoldWorker::UIWorkerRefresh() {}
int GWoldWorker::WorkerNum() const { return 0; }
GTipWorker* GWoldWorker::AllotWorker(bool) { return nullptr; }
void GWoldWorker::OnTimerChange() {}
void GWoldWorker::OnLackOfWorker() {}
void GWoldWorker::OnWorkerTap() {}
void GWoldWorker::OnBtnHire() {}
void GWoldWorker::OnDestroy() {}

} // namespace Tidewold
