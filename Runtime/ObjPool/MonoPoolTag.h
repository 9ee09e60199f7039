#pragma once
#include "Engine/Core/Component.h"

namespace Kelvo {

// Marks a copy made by a pool: which pool it belongs to and whether it is parked there now. Membership
// goes by this tag, not by the object's name.
class MonoPoolTag : public Engine::Component {
public:
    int poolId = 0;
    bool parked = false;
};

} // namespace Kelvo
