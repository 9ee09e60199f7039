#pragma once
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A currency item; only a template that carries it makes one.
class GsCurrency : public Goods {};

} // namespace Tidewold
