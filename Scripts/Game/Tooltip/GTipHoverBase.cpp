/*
 * Moves a tip back and forth between two points by adding up frame time and turning it into a
 * position on the current leg.
 */
#include "Scripts/Game/Tooltip/GTipHoverBase.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

#include <algorithm>

namespace Tidewold {

Engine::Vector3 GTipHoverBase::BobPosition() const {
    // 0.4 s into a 0.8 s leg gives 0.5. A duration of 0 or less counts as a finished leg, which
    // avoids the division.
    const float t = TargetDuration > 0 ? std::clamp(delta / TargetDuration, 0.f, 1.f) : 1.f;
    const Engine::Vector3 from = isTargetUp ? targetDown : targetUp;
    const Engine::Vector3 to = isTargetUp ? targetUp : targetDown;
    return from + (to - from) * t;
}

void GTipHoverBase::Update() {
    delta += Engine::Time::DeltaTime();
    if (delta > TargetDuration) {
        delta = 0;
        isTargetUp = !isTargetUp;
    }
    GetTransform()->SetPosition(BobPosition());
}

} // namespace Tidewold
