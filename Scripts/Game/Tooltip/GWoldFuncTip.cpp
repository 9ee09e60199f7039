#include "Scripts/Game/Tooltip/GWoldFuncTip.h"

#include "Scripts/Game/Tooltip/GTipGABuild.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"

namespace Tidewold {

void GWoldFuncTip::TipGAFuncShow(GsGather*) {}
void GWoldFuncTip::TipBuildShow(Goods*, int) {}
void GWoldFuncTip::HideTipOnTapDown() {}
void GWoldFuncTip::TipGAFuncHide() {}

} // namespace Tidewold
