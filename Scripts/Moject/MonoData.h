#pragma once
#include "Engine/Core/Component.h"

namespace Tidewold {

// A marker component: an item template may carry it; nothing reads or runs it.
class MonoData : public Engine::Component {};

} // namespace Tidewold
