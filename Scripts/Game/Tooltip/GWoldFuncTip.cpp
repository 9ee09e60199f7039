#include "Scripts/Game/Tooltip/GWoldFuncTip.h"

namespace Tidewold {

void GWoldFuncTip::HideTipOnTapDown() {}

} // namespace Tidewold
