#pragma once
#include "Engine/Core/Behaviour.h"

namespace Tidewold {

// Marks the game scene; it has no behaviour of its own.
class SceneMajor : public Engine::Behaviour {};

} // namespace Tidewold
