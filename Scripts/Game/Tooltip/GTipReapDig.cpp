/*
 * Opens a tip over a withered crop and starts its dig for energy. Show can be called while the tip
 * is open: it closes first, then binds the new crop and restarts the blink. OnBtnDig checks the
 * crop's state again, because it may have changed since the tip opened, then pays, closes the tip
 * and starts the timer. The blink is tagged with this component, and Show and OnDestroy stop it by
 * that tag.
 */
#include "Scripts/Game/Tooltip/GTipReapDig.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <string>

namespace Tidewold {

void GTipReapDig::Show(GsCropReap* reap) {
    if (!reap) {
        Engine::Log::Error("GTipReapDig.Show: no crop");
        return;
    }
    // Going inactive first makes the SetActive below a real change, so enabling runs again for the
    // new crop.
    if (GetObject()->ActiveSelf()) DeActive();
    FetchParts();
    m_Reap = reap;
    m_Closing = false;
    if (Engine::Canvas* canvas = m_Canvas.Get()) GWoldGameSortOrder::GsSortOrderTipFunc(reap, canvas);
    GetTransform()->SetPosition(GWoldFuncTip::TipPlace(*reap));
    GetObject()->SetActive(true);
    if (Engine::Text* time = lblTimer.Get())
        time->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(reap->DReap.LastTime, false));
    if (Engine::Text* price = lblPrice.Get()) price->SetText(std::to_string(reap->DReap.LastEnergy));
    // The old fade must end before alpha is set to 1, or it would go on writing its own value and
    // run beside the new one.
    Engine::Tweens::KillById(this);
    if (Engine::Image* bar = progress.Get()) {
        // Each opening blinks from full, wherever the last one stopped.
        bar->SetColor(bar->GetColor().WithAlpha(1));
        Engine::Tweens::Fade(bar, BlinkAlpha, BlinkTime).SetLoops(-1, Engine::LoopType::Yoyo).SetId(this);
    }
}

void GTipReapDig::Hide() {
    // A tip that is already closed is left alone, so Hide may be called repeatedly.
    if (GetObject()->ActiveSelf()) DeActive();
}

Goods* GTipReapDig::TipItem() const {
    return m_Reap.Get();
}

void GTipReapDig::CloseForItem() {
    Hide();
}

void GTipReapDig::OnDestroy() {
    Engine::Tweens::KillById(this);
}

void GTipReapDig::OnBtnDig() {
    if (!IsShown()) return;
    GsCropReap* reap = m_Reap.Get();
    // A crop that is gone yields a null timer, and the check below then closes the tip without
    // reading the crop's status.
    GsEleTimer* timer = reap ? reap->Timer() : nullptr;
    // Gone, or no longer waiting for its dig: nothing to start.
    if (!ItemOnBoard() || !timer || reap->Status != GsCropReap::GsStatus::Perish) {
        Hide();
        return;
    }
    int paid = 0;
    GTipWorker* worker = PayAndTakeWorker(reap->DReap.LastEnergy, "GTipReapDig.OnBtnDig", paid);
    // Nothing has been closed or started yet, so a failed payment or a missing worker leaves the
    // tip as it was.
    if (!worker) return;
    // Crop and timer are held in locals, so closing the tip does not take them away from the start
    // that follows.
    Hide();
    timer->OnWorkerStart(worker, reap->DReap.LastTime);
}

} // namespace Tidewold
