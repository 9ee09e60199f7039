#include "Scripts/Moject/GsGather.h"

namespace Tidewold {

void GsGather::OnInit(const Json& json) { Goods::OnInit(json); }
void GsGather::StatusCheck() { Goods::StatusCheck(); }
void GsGather::OnTapDown() { Goods::OnTapDown(); }
void GsGather::OnTapClick() { Goods::OnTapClick(); }
bool GsGather::GTipArrowVerify() { return false; }
bool GsGather::CanBeShoveled() { return Goods::CanBeShoveled(); }
void GsGather::OnBeShoveled() { Goods::OnBeShoveled(); }
Goods::Json GsGather::ToData() { return Goods::ToData(); }
void GsGather::SetStatus(GsStatus status) { m_Status = status; }
void GsGather::OnGAIgnore() {}
void GsGather::OnTapAward() {}
void GsGather::WorkerRestore(int64_t) {}
void GsGather::InitGenAward() {}
void GsGather::Update() {}

} // namespace Tidewold
