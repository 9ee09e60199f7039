#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A gathering source that only merges.
class GsGatherUnit : public Goods {};

} // namespace Tidewold
