#include "Scripts/Moject/GWoldWorker.h"

#include "Scripts/Data/Model/OwnProfile.h"

namespace Tidewold {

void GWoldWorker::OnCreate() {
    OwnProfile::Ins().WorkerRefresh();
}

} // namespace Tidewold
