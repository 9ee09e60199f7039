#include "Scripts/Events/EvIsland.h"

#include "Engine/Core/Log.h"

#include <string>

// The island component is built with the board; until it exists the log line carries no name.
#if __has_include("Scripts/Game/Map/GMapIsland.h")
#include "Scripts/Game/Map/GMapIsland.h"
#define TIDEWOLD_HAS_GMAPISLAND 1
#endif

namespace Tidewold {

namespace {
std::string IslandObjectName(GMapIsland* island) {
#ifdef TIDEWOLD_HAS_GMAPISLAND
    return island ? island->Name() : std::string();
#else
    (void)island;
    return std::string();
#endif
}
} // namespace

EvIsland::EvIsland() {
    OnFogUnlock.Add([](GMapIsland* island) { Engine::Log::Info("Island Unlock {}", IslandObjectName(island)); });
}

} // namespace Tidewold
