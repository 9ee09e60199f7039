#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Core/Vector3.h"

#include <vector>

namespace Tidewold {

// The profile service: the one place where balances grow. The record changes at once; the reward
// icons that fly to the HUD counters, and the level check that ends an exp award, come with the HUD.
class GUIProfile {
public:
    // After this long, an awarded magic balance is announced.
    static constexpr float MagicAnnounceDelay = 0.5f;

    // A reward whose number is 0, and energy with a negative number, are ignored; so is a reward that
    // is no balance (an item, none). Otherwise the balance changes at once, saturating at the limits
    // of the record. Magic raises EvProfile::OnAwardMagic 0.5 s later (at once for a negative number).
    // center, isWorld, index, count and delay place the fly-out.
    static void OnProfileAward(float delay, const DReward& reward, Engine::Vector3 center, bool isWorld,
                               int index, int count);
    // Each reward of the list in list order, its position in the list as index.
    static void OnProfileAward(float delay, const std::vector<DReward>& rewards, Engine::Vector3 from,
                               bool world);
};

} // namespace Tidewold
