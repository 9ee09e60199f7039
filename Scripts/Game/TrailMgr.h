#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

class Goods;

// Gives every item thrown onto the board a pooled trail that follows it for a while; the trails live
// under this component's object.
class TrailMgr : public Kelvo::MonoSingleton<TrailMgr> {
public:
    void OnMojectThrow(Goods* goods);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tidewold
