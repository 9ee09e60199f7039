/*
 * Shows a gathering source's uses, time and energy price, and starts its job from the Gather
 * button. Show fills the tip and opens it; Hide closes it and, unless a job is starting, tells the
 * source it was ignored. The button checks the source and its timer, takes the energy and a worker
 * through the base class, closes the tip and then starts the timer.
 */
#include "Scripts/Game/Tooltip/GTipGABuild.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Scripts/GUI/GWoldUIEnergy.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GTipGACountUI.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"

#include <string>

namespace Tidewold {

void GTipGABuild::Show(GsGather* gather, bool isLast) {
    if (!gather) {
        Engine::Log::Error("GTipGABuild.Show: no gathering source");
        return;
    }
    FetchParts();
    if (Engine::Canvas* canvas = m_Canvas.Get()) GWoldGameSortOrder::GsSortOrderTipFunc(gather, canvas);
    m_GA = gather;
    // Cancels a close still in progress; with the flag left set, IsShown would stay false and the
    // button would do nothing.
    m_Closing = false;
    // Active first, so the count row inside it runs its blinking from this frame on.
    GetObject()->SetActive(true);
    if (GTipGACountUI* count = mTipCount.Get()) count->Show(gather, gather->Total, gather->Remain);
    if (Engine::Text* time = mLblTime.Get()) {
        time->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(gather->DGA.Time, false));
        // The row of the label: the icon beside it goes with it.
        if (Engine::SceneObject* row = time->GetObject()->Parent()) row->SetActive(isLast);
    }
    if (Engine::Text* energy = mLblEnergy.Get()) energy->SetText(std::to_string(gather->DGA.Energy));
    GetTransform()->SetPosition(GWoldFuncTip::TipPlace(*gather));
    if (Engine::Animator* anim = m_Animator.Get()) anim->Play(StateShow, -1, 0);
    GWoldUIEnergy::GuideCheck(gather->DGA.Energy);
}

void GTipGABuild::Hide(bool isGAStart) {
    // Stopping here on a repeated close keeps the source from being told twice.
    if (!BeginClose()) return;
    // A source that left the board has nobody to hand its waiting tips back to.
    if (!isGAStart && ItemOnBoard()) m_GA->OnGAIgnore();
}

Goods* GTipGABuild::TipItem() const {
    return m_GA.Get();
}

void GTipGABuild::CloseForItem() {
    Hide(false);
}

void GTipGABuild::OnBtnGather() {
    if (!IsShown()) return;
    // A click can arrive before Update has noticed that the source is gone, and the code below
    // dereferences it.
    if (!ItemOnBoard()) {
        Hide(false);
        return;
    }
    GsGather* ga = m_GA.Get();
    GsEleTimer* timer = ga->Timer();
    // Tested before paying, so no energy is spent on a job that has no timer to run it.
    if (!timer) {
        Engine::Log::Error("GTipGABuild.OnBtnGather: {} has no job timer", ga->Data().id);
        return;
    }
    int paid = 0;
    GTipWorker* worker = PayAndTakeWorker(ga->DGA.Energy, "GTipGABuild.OnBtnGather", paid);
    if (!worker) return;
    ga->OnJobPaid(paid);
    // Passing true skips OnGAIgnore, because the source is about to work.
    Hide(true);
    // With a DGA.Time of 60, a source with 3 or 2 uses left works for 2, and one on its last use
    // for 60.
    timer->OnWorkerStart(worker, ga->Remain == 1 ? ga->DGA.Time : ShortJob);
}

} // namespace Tidewold
