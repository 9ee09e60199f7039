/*
 * Opens a tip at a waiting mine and turns a press on its button into a paid run. Show fills the
 * tip from the mine's current values and does not follow them later. OnBtnMining checks the item
 * and the timer, then pays and takes a worker, then closes the tip and starts the timer. How the
 * tip closes matters to the mine: a close without a run is reported back to it, a close for a run
 * is not.
 */
#include "Scripts/Game/Tooltip/GTipMining.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Scripts/GUI/GWoldUIEnergy.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GTipGACountUI.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsMine.h"

#include <string>

namespace Tidewold {

void GTipMining::Show(GsMine* mine) {
    if (!mine) {
        Engine::Log::Error("GTipMining.Show: no mine");
        return;
    }
    FetchParts();
    if (Engine::Canvas* canvas = m_Canvas.Get()) GWoldGameSortOrder::GsSortOrderTipFunc(mine, canvas);
    m_Mine = mine;
    m_Closing = false;
    // Active first, so the count row inside it runs its blinking from this frame on.
    GetObject()->SetActive(true);
    if (GTipGACountUI* count = mTipCount.Get()) count->Show(mine, mine->Total, mine->Remain);
    if (Engine::Text* energy = mLblEnergy.Get()) energy->SetText(std::to_string(mine->DMining.Energy));
    Engine::Vector3 at = GWoldFuncTip::TipPlace(*mine);
    // Measured from the shared tip place: a place at y 3 puts this tip at y 2.75.
    at.y -= Drop;
    GetTransform()->SetPosition(at);
    if (Engine::Animator* anim = m_Animator.Get()) anim->Play(StateShow, -1, 0);
    GWoldUIEnergy::GuideCheck(mine->DMining.Energy);
}

void GTipMining::Hide(bool isStart) {
    // When BeginClose refuses, the method stops here, so a repeated Hide does not report to the
    // mine a second time.
    if (!BeginClose()) return;
    // A mine that left the board has nobody to hand its waiting tips back to.
    if (!isStart && ItemOnBoard()) m_Mine->OnGAIgnore();
}

Goods* GTipMining::TipItem() const {
    return m_Mine.Get();
}

void GTipMining::CloseForItem() {
    // The item's own closing is not the start of a run, so it takes the path that may report to
    // the mine.
    Hide(false);
}

void GTipMining::OnBtnMining() {
    if (!IsShown()) return;
    if (!ItemOnBoard()) {
        Hide(false);
        return;
    }
    GsMine* mine = m_Mine.Get();
    GsEleTimer* timer = mine->Timer();
    // Checked before paying: with no timer to start, the energy must not be spent.
    if (!timer) {
        Engine::Log::Error("GTipMining.OnBtnMining: {} has no job timer", mine->Data().id);
        return;
    }
    int paid = 0;
    GTipWorker* worker = PayAndTakeWorker(mine->DMining.Energy, "GTipMining.OnBtnMining", paid);
    // No worker means no run; the tip stays open for another press.
    if (!worker) return;
    // The true keeps OnGAIgnore from being called for a mine that is about to start working.
    Hide(true);
    timer->OnWorkerStart(worker, GsMine::RunTime);
}

} // namespace Tidewold
