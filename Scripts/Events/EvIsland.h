#pragma once
#include "Scripts/Events/EvHub.h"
#include "Scripts/Events/EvTypes.h"

namespace Tidewold {

// Map events and feature openings. A new hub starts with one handler of its own on OnFogUnlock,
// which logs the unlocked island.
class EvIsland : public EvHub<EvIsland> {
public:
    HubEvent<> OnMapLoaded;
    HubEvent<GMapIsland*> OnFogUnlock;
    HubEvent<> OnTileEmptyChange;
    HubEvent<> OnNpcMadeOpen;
    HubEvent<> OnAchieveOpen;
    HubEvent<> OnMarketOpen;
    HubEvent<> OnLackOfTile;
    HubEvent<bool> OnLanternVideoDlg;

private:
    friend class EvHub<EvIsland>;
    EvIsland();
};

} // namespace Tidewold
