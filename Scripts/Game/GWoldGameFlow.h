#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// Answers a new level: queues its level-up dialog, the level-2 gift after the first one, and tells
// analytics.
class GWoldGameFlow : public Kelvo::MonoSingleton<GWoldGameFlow> {
public:
    void OnLvlUpgrade(int level);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace Tidewold
