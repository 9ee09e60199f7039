#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Tidewold {

class Goods;
struct DGoodsItem;

// The balloon offers that may float up after a merge or a finished home unit. Balloons themselves
// come with the activity; until then no offer is made.
class AtvBalloonMgr : public Engine::Behaviour {
public:
    // Set when the manager wakes.
    inline static Engine::Ref<AtvBalloonMgr> Ins;

    // May float up a balloon near goods offering one more idTo for gems; never does yet.
    void BalloonCheck(Goods* goods, const DGoodsItem& idTo);

protected:
    void Awake() override { Ins = this; }
};

} // namespace Tidewold
