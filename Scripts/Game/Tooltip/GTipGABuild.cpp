#include "Scripts/Game/Tooltip/GTipGABuild.h"

namespace Tidewold {

void GTipGABuild::Show(GsGather*, bool) {}
void GTipGABuild::Hide(bool) {}
void GTipGABuild::OnBtnGather() {}
void GTipGABuild::DeActive() {}
void GTipGABuild::Awake() {}
void GTipGABuild::OnEnable() {}
void GTipGABuild::OnDisable() {}
void GTipGABuild::OnTapMoveBegin(Goods*) {}
void GTipGABuild::OnTapOverCover(Goods*, Goods*) {}

} // namespace Tidewold
