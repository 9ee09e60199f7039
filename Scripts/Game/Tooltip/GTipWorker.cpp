#include "Scripts/Game/Tooltip/GTipWorker.h"

#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEleTimer.h"

namespace Tidewold {

void GTipWorker::Bind(Goods*, GsEleTimer*) {}
void GTipWorker::Show(Goods*, GsEleTimer*) {}
void GTipWorker::Hide(bool) {}
bool GTipWorker::IsBusy() const { return mGoods.Get() != nullptr; }
void GTipWorker::OnAnimBegin() {}
void GTipWorker::OnEnable() {}
void GTipWorker::OnDisable() {}
void GTipWorker::Update() {}

} // namespace Tidewold
