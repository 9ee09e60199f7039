#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A landmark at or above the first build level.
class GsLandmark : public Goods {};

} // namespace Tidewold
