#pragma once
#include "Engine/Core/Behaviour.h"

namespace Tidewold {

// A marker on an item's hover tip; it has no behaviour of its own.
class GsEleHoverTip : public Engine::Behaviour {};

} // namespace Tidewold
