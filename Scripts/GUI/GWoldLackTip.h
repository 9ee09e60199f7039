#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Core/Behaviour.h"

namespace Tidewold {

// Answers a shortage of a profile value with a short message. The shops a shortage of gems or
// energy opens come with the shops.
class GWoldLackTip : public Engine::Behaviour {
public:
    // The price has no effect on the message.
    void OnLackOfProfile(DReward::Type type, int price);
    // Drops that find too few free cells nearby.
    void OnLackOfTile();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tidewold
