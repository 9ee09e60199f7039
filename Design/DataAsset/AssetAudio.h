#pragma once
#include "Engine/Core/OrderedMap.h"

#include <string>

namespace Tidewold {

// Sound clips of game events (clip names).
class AssetAudio {
public:
    std::string auMerge31;
    std::string auMerge52;
    std::string auFogUnlock;
    std::string auUpgrade;
    std::string auOrderFetch;
    std::string auOrderOver;
    std::string auOrderRwd;
    std::string auTaskOver;
    std::string auGABuildOver;
    std::string auGADoing;
    std::string auBoxOpen;
    std::string auPutUp;
    std::string auPutDown;
    std::string auAirship;
    // Reward type number -> the clip played when such a reward reaches the top bar.
    Engine::OrderedMap<int, std::string> auProfile;
};

} // namespace Tidewold
