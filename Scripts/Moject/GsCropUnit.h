#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A crop below its top level: it only merges.
class GsCropUnit : public Goods {};

} // namespace Tidewold
