/*
 * Opens a tip over an item waiting to be built and, on the button, hands a worker to the item's
 * job timer. Show stores the item, the timer and the final duration; OnBtnBuild later works from
 * those stored values, so the time shown is the time used. Item and timer are held as handles and
 * checked again at the press, because either may be gone by then.
 */
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"

namespace Tidewold {

void GTipHomeBuild::Show(Goods* mHome, IWorkerUse* iWorkerUse, int duration) {
    // The build runs on the item's own timer; anything else cannot be kept by handle.
    auto* timer = dynamic_cast<GsEleTimer*>(iWorkerUse);
    if (!mHome || !timer) {
        Engine::Log::Error("GTipHomeBuild.Show: no item or no job timer");
        return;
    }
    const bool buff = AtvBuffMgr::IsBuffBuildUp();
    // This label gets the full time, so it must be filled before the duration is shortened below.
    // Without the buff it is switched off, which also clears it from an earlier opening.
    if (Engine::Text* obsolete = lblObsolete.Get()) {
        if (buff) obsolete->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(duration, false));
        obsolete->GetObject()->SetActive(buff);
    }
    // The cast drops the fraction: 7 s becomes 5.6 and then 5 s.
    if (buff) duration = static_cast<int>(static_cast<float>(duration) * BuffFactor);
    m_Home = mHome;
    m_WorkerUse = timer;
    m_Duration = duration;
    m_Closing = false;
    FetchParts();
    if (Engine::Canvas* canvas = m_Canvas.Get()) GWoldGameSortOrder::GsSortOrderTipFunc(mHome, canvas);
    GetTransform()->SetPosition(GWoldFuncTip::TipPlace(*mHome));
    GetObject()->SetActive(true);
    if (Engine::Animator* anim = m_Animator.Get()) anim->Play(StateShow, -1, 0);
    if (Engine::Text* time = lblTimer.Get())
        time->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(duration, false));
}

void GTipHomeBuild::Hide() {
    BeginClose();
}

Goods* GTipHomeBuild::TipItem() const {
    return m_Home.Get();
}

void GTipHomeBuild::CloseForItem() {
    Hide();
}

bool GTipHomeBuild::ItemOnBoard() const {
    // The base check knows only the item; the timer handle is added because OnBtnBuild
    // dereferences it.
    return GTipFuncBase::ItemOnBoard() && m_WorkerUse;
}

void GTipHomeBuild::OnBtnBuild() {
    if (!IsShown()) return;
    if (!ItemOnBoard()) {
        Hide();
        return;
    }
    // A build started meanwhile (a gnome's) would restart with a worker and lose that time.
    if (auto* unit = dynamic_cast<GsHomeUnit*>(m_Home.Get()); unit && unit->Status != GsHomeUnit::GsStatus::Original) {
        Hide();
        return;
    }
    // A castle keeps a status type of its own, so the same question is asked again in its terms:
    // only BuildWait lets the build start.
    if (auto* castle = dynamic_cast<GsHomeCastle*>(m_Home.Get());
        castle && castle->Status != GsHomeCastle::GsStatus::BuildWait) {
        Hide();
        return;
    }
    GTipWorker* worker = TakeWorker("GTipHomeBuild.OnBtnBuild");
    // Without a worker the tip stays open, and the player can press again.
    if (!worker) return;
    // m_Duration already includes the buff; applying the factor here too would shorten the build
    // twice.
    m_WorkerUse->OnWorkerStart(worker, m_Duration);
    Hide();
}

} // namespace Tidewold
