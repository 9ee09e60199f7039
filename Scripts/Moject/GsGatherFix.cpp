#include "Scripts/Moject/GsGatherFix.h"

namespace Tidewold {

void GsGatherFix::OnInit(const Json& json) { GsGather::OnInit(json); }

} // namespace Tidewold
