#include "Scripts/Game/Tooltip/GTipTimerWorker.h"

#include "Scripts/Moject/GsEleTimer.h"

namespace Tidewold {

void GTipTimerWorker::Show(GsEleTimer*, IWorkerUse*) {}
void GTipTimerWorker::Hide() {}
void GTipTimerWorker::JudgeTapFree() { OnBtnBuy(true); }
void GTipTimerWorker::OnBtnBuy(bool) {}
bool GTipTimerWorker::OnBtnYes(ISpeedUp&, int, bool) { return false; }
void GTipTimerWorker::OnGnome(int, int) {}
std::string GTipTimerWorker::PriceText(int, bool) { return {}; }
void GTipTimerWorker::OnEnable() {}
void GTipTimerWorker::OnDisable() {}
void GTipTimerWorker::OnTimerUpdate(const std::string&) {}
void GTipTimerWorker::OnTimeOver() {}
void GTipTimerWorker::OnPriceUpdate(int) {}
void GTipTimerWorker::OnTimerVideoComplete() {}
void GTipTimerWorker::OnBuffChange() {}
void GTipTimerWorker::Listen(bool) {}

} // namespace Tidewold
