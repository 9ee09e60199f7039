#pragma once
#include "Scripts/Game/Map/GIslandLock.h"

namespace Tidewold {

// The panel of a purchase island ("MapLockedEP"): its gem or store price, a buy button, and a hint
// of the level it needs.
class GIslandLockEP : public GIslandLock {
public:
    Engine::Ref<Engine::Text> lblEPPrice;
    Engine::Ref<Engine::Text> lblEPTipUnlock;
    Engine::Ref<Engine::Text> lblEPTipLvl;

    GIslandLock* OnBuild(GMapIsland* owner) override;
    // One view only: nothing to switch.
    void OnLock(bool isPreview) override;
    void OnUnlock() override;

    // After each level-up: which of the two hints shows.
    void OnLvlUpdate();
    // The buy button: the level first, then the gems (the store price goes through the store).
    void OnBtnUnlockEP();
    // Opens the island at once (the panel itself goes at the end of the frame).
    void OnBtnUnlockOk();
    // The store's prices are in: the label shows the store's text. Runs once.
    void OnSkuQueryOk();

private:
    // The store purchase of the island, which the store grant unlocks later.
    void BuyInStore();
    void SetButtonLive(bool live);

    // A store purchase is under way: the busy second has not passed yet.
    bool m_Buying = false;
};

} // namespace Tidewold
