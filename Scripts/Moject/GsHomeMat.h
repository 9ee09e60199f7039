#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A home item that is never built: it only merges.
class GsHomeMat : public Goods {};

} // namespace Tidewold
