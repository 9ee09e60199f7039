#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The HUD's energy widget. Its shop button and the lack-of-energy guide come with the energy shop.
class GWoldUIEnergy : public Kelvo::MonoSingleton<GWoldUIEnergy> {
public:
    // A tip about to ask `need` energy: the widget's guide would answer a shortage; nothing yet.
    static void GuideCheck(int need) { (void)need; }
};

} // namespace Tidewold
