#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Core/OrderedMap.h"
#include "Scripts/Events/EvHub.h"
#include "Scripts/Events/EvTypes.h"

#include <string>

namespace Tidewold {

// Events of the items on the board: taps, drags, drops, merges, builds and production.
class EvMoject : public EvHub<EvMoject> {
public:
    HubEvent<Goods*> OnTapDown;
    HubEvent<Goods*> OnTapMoveBegin;
    HubEvent<Goods*> OnTapMoving;
    HubEvent<Goods*> OnTapUp;
    HubEvent<Goods*, DReward> OnTapClickAward;
    HubEvent<Goods*> OnMoveTile;
    HubEvent<Goods*, const std::string&> OnTapOverInvalid;
    // Source row, result row, source count, result count, the tile the result stands on.
    HubEvent<const DGoodsItem*, const DGoodsItem*, int, int, GMapTile*> OnTapOverMergeRst;
    HubEvent<Goods*, const std::string&> OnTapOverInEmpty;
    HubEvent<Goods*> OnTapOverBeEat;
    HubEvent<Goods*, Goods*> OnTapOverCover;
    HubEvent<Goods*> OnTapOverBuild;
    HubEvent<Goods*> OnMovingTargetBegin; // never raised
    HubEvent<Goods*> OnMovingTargetEnd;   // never raised
    HubEvent<Goods*, GoodsGenBy> OnBuild;
    HubEvent<Goods*, bool> OnInGuide;
    HubEvent<Goods*> OnOutGuide;
    HubEvent<const DGoodsItem*, int> OnProductAS;
    HubEvent<const DGoodsItem*> OnNpcRoleMerged;
    HubEvent<GsNpcRole*> OnNpcMadeComplete;
    HubEvent<GsNpcRole*> OnNpcStateChange;
    HubEvent<const DGoodsItem*, const Engine::OrderedMap<std::string, int>&> OnHomeCastleGA;
    HubEvent<GsHomeUnit*> OnHomeMaxBuild;
    HubEvent<> OnWorkerUsed;
    HubEvent<GsEQCook*> OnEQAward;
    HubEvent<Goods*> OnMojectThrow;
    HubEvent<> OnTimerVideoComplete;
    HubEvent<const DGoodsItem*, int> OnMojectAdd;

private:
    friend class EvHub<EvMoject>;
    EvMoject() = default;
};

} // namespace Tidewold
