/*
 * Derives the level from Exp and keeps the worker count in step with it and with the hire time, on
 * the profile inside the current save tree.
 */
#include "Scripts/Data/Model/OwnProfile.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/SafeMath.h"
#include "Engine/Core/Clock.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

#include <algorithm>
#include <limits>

namespace Tidewold {

OwnProfile& OwnProfile::Ins() {
    return OwnMapMajor::Ins().Profile;
}

void OwnProfile::OnRestored() {
    // Must come before the worker check, which reads the fresh Level and not the saved one.
    Level = ResDesign::Design().XlsShare.LvlBuild(Exp);
    if (Level >= 3 && Worker <= 1) Worker = 2;
}

void OwnProfile::WorkerByRecycle() {
    Worker = std::min(SafeMath::Add(Worker, 1), 2);
}

void OwnProfile::WorkerAdd(int64_t seconds) {
    Worker = 2;
    const int64_t now = Engine::Clock::UnixSeconds();
    // A shop value far out of range must not wrap the end time into the past.
    if (seconds > 0 && now > std::numeric_limits<int64_t>::max() - seconds)
        Employ = std::numeric_limits<int64_t>::max();
    else if (seconds < 0 && now < std::numeric_limits<int64_t>::min() - seconds)
        Employ = std::numeric_limits<int64_t>::min();
    else
        Employ = now + seconds;
    WorkerRefresh();
}

void OwnProfile::WorkerRefresh() {
    int w = 2;
    // Strict comparison: with Employ at 1000, second 999 gives 3 workers and second 1000 gives 2.
    if (Engine::Clock::UnixSeconds() < Employ) w += 1;
    Worker = std::min(w, 3);
}

} // namespace Tidewold
