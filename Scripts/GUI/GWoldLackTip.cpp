/*
 * Turns two shortage events into toasts for as long as the component is enabled. The profile event
 * picks its text by the kind of value that ran short, while the tile event has one fixed text.
 */
#include "Scripts/GUI/GWoldLackTip.h"

#include "Runtime/Localize/ExtLocalized.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Toast/ToastMgr.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvProfile.h"

namespace Tidewold {

void GWoldLackTip::OnEnable() {
    EvProfile::Ins().OnLackOf.Add(this, &GWoldLackTip::OnLackOfProfile);
    EvIsland::Ins().OnLackOfTile.Add(this, &GWoldLackTip::OnLackOfTile);
}

// Mirrors OnEnable pair by pair; a handler left behind would still be called on a disabled
// component.
void GWoldLackTip::OnDisable() {
    EvProfile::Ins().OnLackOf.Remove(this, &GWoldLackTip::OnLackOfProfile);
    EvIsland::Ins().OnLackOfTile.Remove(this, &GWoldLackTip::OnLackOfTile);
}

// Coin, for example, selects ToastLackCoin. Types without a text return inside the switch, so key
// is set whenever the toast is reached.
void GWoldLackTip::OnLackOfProfile(DReward::Type type, int) {
    using Keys = Kelvo::LocalR::DynamicT;
    const char* key = nullptr;
    switch (type) {
    case DReward::Type::Exp:
        key = Keys::ToastLackLevel;
        break;
    case DReward::Type::Coin:
        key = Keys::ToastLackCoin;
        break;
    case DReward::Type::Gem:
        key = Keys::ToastLackGem;
        break;
    case DReward::Type::Energy:
        key = Keys::ToastLackEnergy;
        break;
    default:
        return; // nothing to say about the other values
    }
    Kelvo::ToastMgr::Show(Kelvo::ExtLocalized::DynamicT(key));
}

void GWoldLackTip::OnLackOfTile() {
    Kelvo::ToastMgr::Show(Kelvo::ExtLocalized::DynamicT(Kelvo::LocalR::DynamicT::ToastLackGrid));
}

} // namespace Tidewold
