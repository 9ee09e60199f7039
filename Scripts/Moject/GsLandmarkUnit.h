#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A landmark below the first build level.
class GsLandmarkUnit : public Goods {};

} // namespace Tidewold
