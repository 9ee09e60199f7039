#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"

#include "Scripts/Moject/GsEleTimer.h"

namespace Tidewold {

GBuildTimerDlg* GBuildTimerDlg::SetData(GsEleTimer*, IWorkerUse*, bool) { return this; }
bool GBuildTimerDlg::IsCoinBuff() { return false; }
void GBuildTimerDlg::OnShown() {}
void GBuildTimerDlg::OnBtnBuy() {}
void GBuildTimerDlg::OnBtnStop() {}
void GBuildTimerDlg::OnBtnVideo() {}

} // namespace Tidewold
