#pragma once
#include "Engine/Core/Behaviour.h"

namespace Tidewold {

// A floating lantern of the pooled "Lantern" object; its drift and drops come with the activity.
class Lantern : public Engine::Behaviour {};

} // namespace Tidewold
