#include "Scripts/Moject/GsEleTimer.h"

#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

void GsEleTimer::EndTime(int64_t value) {
    m_EndTime = value;
    m_Minute = -1;
}
int GsEleTimer::Last() const { return 0; }
float GsEleTimer::LastF() const { return 0; }
void GsEleTimer::SetDuration(int) {}
void GsEleTimer::Refresh() {}
void GsEleTimer::JudgeAction(const std::function<void()>&) {}
void GsEleTimer::TipWorkerShow() {}
void GsEleTimer::TipWorkerHide(bool) {}
void GsEleTimer::OnWorkerStart(GTipWorker*, int) {}
void GsEleTimer::OnWorkerStop() {}
void GsEleTimer::SpeedUp(int) {}
void GsEleTimer::ForgetWorker(GTipWorker*) {}
bool GsEleTimer::HasStop() const { return false; }
void GsEleTimer::Awake() {}
void GsEleTimer::OnEnable() {}
void GsEleTimer::OnDisable() {}
void GsEleTimer::Tick() {}

} // namespace Tidewold
