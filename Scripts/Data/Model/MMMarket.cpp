/*
 * Tallies shelf purchases by goods id and zeroes the energy counters on a new day, relying on
 * OwnMapMajor having settled IsSameDay before it calls OnRestored.
 */
#include "Scripts/Data/Model/MMMarket.h"

#include "Design/Utility/SafeMath.h"
#include "Engine/Core/Clock.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

namespace Tidewold {

int MMMarket::DSellout::AddItem(const std::string& id, int delta) {
    for (Item& item : Items)
        if (item.Id == id) return item.Times = SafeMath::Add(item.Times, delta);
    Items.push_back({id, delta});
    return delta;
}

MMMarket::DSellout::Item& MMMarket::DSellout::GetItem(const std::string& id) {
    for (Item& item : Items)
        if (item.Id == id) return item;
    Items.push_back({id, 0});
    return Items.back();
}

void MMMarket::DSellout::Refresh(bool isHand) {
    Items.clear();
    if (isHand) {
        HandRefreshTimes = SafeMath::Add(HandRefreshTimes, 1);
        // Returns before the stamp, so LastAutoRefresh keeps the time of the last automatic
        // refresh.
        return;
    }
    LastAutoRefresh = Engine::Clock::UnixSeconds();
    const int hour = Engine::Clock::LocalNow().Hour;
    // A refresh at 23:58 or 00:10 zeroes the count; one at 12:00 keeps it.
    if (hour == 0 || hour == 23) HandRefreshTimes = 0;
}

void MMMarket::OnRestored() {
    if (OwnMapMajor::Ins().IsSameDay) return;
    EnergyBot.Time = 0;
    EnergyPkg.Time = 0;
    EnergyWelfare.Time = 0;
}

} // namespace Tidewold
