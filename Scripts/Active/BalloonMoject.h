#pragma once
#include "Engine/Core/Behaviour.h"

namespace Tidewold {

// A balloon offer of the pooled "BalloonMojA"/"BalloonMojB" objects; its offer comes with the activity.
class BalloonMoject : public Engine::Behaviour {};

} // namespace Tidewold
