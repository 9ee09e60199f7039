#include "Scripts/Moject/GsEPCrystal.h"

namespace Tidewold {

void GsEPCrystal::OnInit(const Json& json) {
    Goods::OnInit(json);
    GlowCheck();
}

void GsEPCrystal::OnMoveEnd() {
    Goods::OnMoveEnd();
    if (IsRemoved()) return;
    GlowCheck();
}

void GsEPCrystal::GlowCheck() {
    // The glow comes with the pooled effects.
}

} // namespace Tidewold
