#include "Scripts/Game/Tooltip/GTipHomeBuild.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEleTimer.h"

namespace Tidewold {

void GTipHomeBuild::FetchParts() {
    // The tip waits inactive in the scene, so its parts are looked up on first use, not at wake.
    if (!m_Animator) m_Animator = GetObject()->GetComponentInChildren<Engine::Animator>(true);
    if (!m_Canvas) m_Canvas = GetObject()->GetComponentInChildren<Engine::Canvas>(true);
}

void GTipHomeBuild::Awake() {
    FetchParts();
}

void GTipHomeBuild::Show(Goods* mHome, IWorkerUse* iWorkerUse, int duration) {
    // The build runs on the item's own timer; anything else cannot be kept by handle.
    auto* timer = dynamic_cast<GsEleTimer*>(iWorkerUse);
    if (!mHome || !timer) {
        Engine::Log::Error("GTipHomeBuild.Show: no item or no job timer");
        return;
    }
    const bool buff = AtvBuffMgr::IsBuffBuildUp();
    if (Engine::Text* obsolete = lblObsolete.Get()) {
        if (buff) obsolete->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(duration, false));
        obsolete->GetObject()->SetActive(buff);
    }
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

bool GTipHomeBuild::IsShown() const {
    return GetObject()->ActiveInHierarchy() && !m_Closing;
}

void GTipHomeBuild::Hide() {
    if (!IsShown()) return;
    m_Closing = true;
    if (Engine::Animator* anim = m_Animator.Get())
        anim->Play(StateHide, -1, 0);
    else
        DeActive();
}

bool GTipHomeBuild::ItemOnBoard() const {
    const Goods* home = m_Home.Get();
    return home && !home->IsRemoved() && m_WorkerUse;
}

void GTipHomeBuild::OnBtnBuild() {
    if (!IsShown()) return;
    if (!ItemOnBoard()) {
        Hide();
        return;
    }
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    if (!workers) {
        Engine::Log::Error("GTipHomeBuild.OnBtnBuild: the scene has no workers");
        return;
    }
    GTipWorker* worker = workers->AllotWorker(false);
    if (!worker) {
        EvProfile::Ins().OnLackOfWorker.Raise();
        return;
    }
    m_WorkerUse->OnWorkerStart(worker, m_Duration);
    Hide();
}

void GTipHomeBuild::DeActive() {
    m_Closing = false;
    GetObject()->SetActive(false);
}

bool GTipHomeBuild::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    if (method != "DeActive") return Behaviour::OnMessage(method, arg);
    DeActive();
    return true;
}

void GTipHomeBuild::OnEnable() {
    auto& hub = EvMoject::Ins();
    hub.OnTapMoveBegin.Add(this, &GTipHomeBuild::OnTapMoveBegin);
    hub.OnTapOverCover.Add(this, &GTipHomeBuild::OnTapOverCover);
}

void GTipHomeBuild::OnDisable() {
    auto& hub = EvMoject::Ins();
    hub.OnTapMoveBegin.Remove(this, &GTipHomeBuild::OnTapMoveBegin);
    hub.OnTapOverCover.Remove(this, &GTipHomeBuild::OnTapOverCover);
}

void GTipHomeBuild::Update() {
    if (IsShown() && !ItemOnBoard()) Hide();
}

void GTipHomeBuild::OnTapMoveBegin(Goods* item) {
    if (item && item == m_Home.Get()) Hide();
}

void GTipHomeBuild::OnTapOverCover(Goods*, Goods* other) {
    if (other && other == m_Home.Get()) Hide();
}

} // namespace Tidewold
