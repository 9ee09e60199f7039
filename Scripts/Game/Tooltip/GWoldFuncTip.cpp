/*
 * Passes requests to open or close on to the one tip that handles that kind of item. Opening
 * reports a tip that is not set as an error, while closing passes over it silently, so a tap may
 * close everything without knowing what the scene holds. The gather and the mining tip are closed
 * before they open for a new source.
 */
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Rect.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/Tooltip/GTipGABuild.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipMining.h"
#include "Scripts/Game/Tooltip/GTipReapDig.h"
#include "Scripts/Game/Tooltip/GTipReapReap.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"
#include "Scripts/Moject/GsMine.h"

namespace Tidewold {

void GWoldFuncTip::TipGAFuncShow(GsGather* gather) {
    GTipGABuild* tip = gTipGA.Get();
    if (!tip) {
        Engine::Log::Error("GWoldFuncTip.TipGAFuncShow: the scene has no gather tip");
        return;
    }
    // Closed before the source is checked, so a missing source does not leave the previous item's
    // tip standing.
    tip->Hide(false);
    if (!gather) {
        Engine::Log::Error("GWoldFuncTip.TipGAFuncShow: no gathering source");
        return;
    }
    // The second argument is true only with Remain at 1 and Current() above zero; with Remain at 2
    // it is false.
    tip->Show(gather, gather->Remain == 1 && gather->Current() > 0);
}

void GWoldFuncTip::TipBuildShow(Goods* goods, int duration) {
    GTipHomeBuild* tip = gTipBuild.Get();
    if (!tip) {
        Engine::Log::Error("GWoldFuncTip.TipBuildShow: the scene has no build tip");
        return;
    }
    if (!goods) {
        Engine::Log::Error("GWoldFuncTip.TipBuildShow: no item");
        return;
    }
    tip->Show(goods, goods->Timer(), duration);
}

void GWoldFuncTip::TipMiningShow(GsMine* mine) {
    GTipMining* tip = gTipMining.Get();
    if (!tip) {
        Engine::Log::Error("GWoldFuncTip.TipMiningShow: the scene has no mining tip");
        return;
    }
    tip->Hide(false);
    if (!mine) {
        Engine::Log::Error("GWoldFuncTip.TipMiningShow: no mine");
        return;
    }
    tip->Show(mine);
}

void GWoldFuncTip::TipReapReapShow(GsCropReap* reap) {
    GTipReapReap* tip = gTipReapReap.Get();
    if (!tip) {
        Engine::Log::Error("GWoldFuncTip.TipReapReapShow: the scene has no reap tip");
        return;
    }
    tip->Show(reap);
}

void GWoldFuncTip::TipReapDigShow(GsCropReap* reap) {
    GTipReapDig* tip = gTipReapDig.Get();
    if (!tip) {
        Engine::Log::Error("GWoldFuncTip.TipReapDigShow: the scene has no dig tip");
        return;
    }
    tip->Show(reap);
}

void GWoldFuncTip::HideTipOnTapDown() {
    // Together the three steps reach all five tips, the mining tip through TipGAFuncHide.
    TipGAFuncHide();
    if (GTipHomeBuild* tip = gTipBuild.Get()) tip->Hide();
    TipReapHide();
}

void GWoldFuncTip::TipReapHide() {
    if (GTipReapReap* tip = gTipReapReap.Get()) tip->Hide();
    if (GTipReapDig* tip = gTipReapDig.Get()) tip->Hide();
}

void GWoldFuncTip::TipGAFuncHide() {
    if (GTipGABuild* tip = gTipGA.Get()) tip->Hide(false);
    if (GTipMining* tip = gTipMining.Get()) tip->Hide(false);
}

Engine::Vector3 GWoldFuncTip::TipPlace(Goods& goods) {
    Engine::Vector3 at = goods.Position();
    // An item at height 3 whose picture tops out at 0.8 gives 3.8; an item without a picture gives
    // its bare position.
    if (Engine::SpriteRenderer* icon = goods.Icon()) at.y += icon->LocalBounds().YMax();
    return at;
}

} // namespace Tidewold
