/*
 * Tells the rest of the game about changes to account, balances, level and shop. GUIProfile raises
 * the level, magic, spending and shortage events; handlers attach through Ins() and must attach
 * again after a Reset.
 */
#pragma once
#include "Design/DataXls/DReward.h"
#include "Scripts/Events/EvHub.h"
#include "Scripts/Events/EvTypes.h"

#include <string>

namespace Tidewold {

// Account, currency, level and shop events.
class EvProfile : public EvHub<EvProfile> {
public:
    HubEvent<> OnAccLoginOk;
    HubEvent<const DTaskItem*> OnAwardQuestComplete;
    HubEvent<const DLevelItem*> OnAwardLvlUpgrade;
    HubEvent<int> OnLvlUpgrade;
    HubEvent<DReward::Type, int> OnProfileUsed;
    HubEvent<> OnAwardMagic;
    HubEvent<DReward::Type, int> OnLackOf;
    HubEvent<> OnLackOfWorker;
    HubEvent<> OnMarketBuy;
    HubEvent<> OnMarketLimitRefresh;
    HubEvent<const std::string&> OnPurchaseOk;

private:
    friend class EvHub<EvProfile>;
    EvProfile() = default;
};

} // namespace Tidewold
