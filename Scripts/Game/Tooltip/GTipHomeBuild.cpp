#include "Scripts/Game/Tooltip/GTipHomeBuild.h"

namespace Tidewold {

void GTipHomeBuild::Show(Goods*, IWorkerUse*, int) {}
void GTipHomeBuild::Hide() {}
void GTipHomeBuild::OnBtnBuild() {}
void GTipHomeBuild::DeActive() {}
void GTipHomeBuild::Awake() {}
void GTipHomeBuild::OnEnable() {}
void GTipHomeBuild::OnDisable() {}
void GTipHomeBuild::OnTapMoveBegin(Goods*) {}
void GTipHomeBuild::OnTapOverCover(Goods*, Goods*) {}

} // namespace Tidewold
