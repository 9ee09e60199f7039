#pragma once
#include "Engine/Core/Behaviour.h"

namespace Tidewold {

// An energy lantern of the pooled "LanternAward" object; its drift and award come with the activity.
class LanternAwards : public Engine::Behaviour {};

} // namespace Tidewold
