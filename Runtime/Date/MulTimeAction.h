#pragma once
#include "Engine/Core/Event.h"

namespace Kelvo {

// One multi-rate tick: the part of the rate's period accumulated so far and its handlers.
struct MulTimeAction {
    double duration = 0;
    Engine::Event<> action;
};

} // namespace Kelvo
