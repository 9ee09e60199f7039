#include "Scripts/Game/Tooltip/GTipGABuild.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/GUI/GWoldUIEnergy.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GTipGACountUI.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsGather.h"

#include <string>

namespace Tidewold {

void GTipGABuild::FetchParts() {
    // The tip waits inactive in the scene, so its parts are looked up on first use, not at wake.
    if (!m_Animator) m_Animator = GetObject()->GetComponentInChildren<Engine::Animator>(true);
    if (!m_Canvas) m_Canvas = GetObject()->GetComponentInChildren<Engine::Canvas>(true);
}

void GTipGABuild::Awake() {
    FetchParts();
}

void GTipGABuild::Show(GsGather* gather, bool isLast) {
    if (!gather) {
        Engine::Log::Error("GTipGABuild.Show: no gathering source");
        return;
    }
    FetchParts();
    if (Engine::Canvas* canvas = m_Canvas.Get()) GWoldGameSortOrder::GsSortOrderTipFunc(gather, canvas);
    m_GA = gather;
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

bool GTipGABuild::IsShown() const {
    return GetObject()->ActiveInHierarchy() && !m_Closing;
}

void GTipGABuild::Hide(bool isGAStart) {
    if (!IsShown()) return;
    m_Closing = true;
    if (Engine::Animator* anim = m_Animator.Get())
        anim->Play(StateHide, -1, 0);
    else
        DeActive();
    // A source that left the board has nobody to hand its waiting tips back to.
    if (!isGAStart && ItemOnBoard()) m_GA->OnGAIgnore();
}

bool GTipGABuild::ItemOnBoard() const {
    const GsGather* ga = m_GA.Get();
    return ga && !ga->IsRemoved();
}

void GTipGABuild::OnBtnGather() {
    if (!IsShown()) return;
    if (!ItemOnBoard()) {
        Hide(false);
        return;
    }
    GsGather* ga = m_GA.Get();
    GsEleTimer* timer = ga->Timer();
    if (!timer) {
        Engine::Log::Error("GTipGABuild.OnBtnGather: {} has no job timer", ga->Data().id);
        return;
    }
    OwnMapMajor& major = OwnMapMajor::Ins();
    const int price = ga->DGA.Energy;
    const int cost = major.Active.Infinite > 0 ? 0 : price;
    if (major.Profile.Energy < cost) {
        EvProfile::Ins().OnLackOf.Raise(DReward::Type::Energy, price);
        return;
    }
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    if (!workers) {
        Engine::Log::Error("GTipGABuild.OnBtnGather: the scene has no workers");
        return;
    }
    GTipWorker* worker = workers->AllotWorker(false);
    if (!worker) {
        EvProfile::Ins().OnLackOfWorker.Raise();
        return;
    }
    if (cost > 0) {
        GUIProfile* profile = GUIProfile::Ins.Get();
        if (!profile) {
            Engine::Log::Error("GTipGABuild.OnBtnGather: nothing takes the energy");
            return;
        }
        profile->OnProfileConsume(DReward::Type::Energy, cost);
    }
    ga->OnJobPaid(cost);
    Hide(true);
    timer->OnWorkerStart(worker, ga->Remain == 1 ? ga->DGA.Time : ShortJob);
}

void GTipGABuild::DeActive() {
    m_Closing = false;
    GetObject()->SetActive(false);
}

bool GTipGABuild::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    if (method != "DeActive") return Behaviour::OnMessage(method, arg);
    DeActive();
    return true;
}

void GTipGABuild::OnEnable() {
    auto& hub = EvMoject::Ins();
    hub.OnTapMoveBegin.Add(this, &GTipGABuild::OnTapMoveBegin);
    hub.OnTapOverCover.Add(this, &GTipGABuild::OnTapOverCover);
}

void GTipGABuild::OnDisable() {
    auto& hub = EvMoject::Ins();
    hub.OnTapMoveBegin.Remove(this, &GTipGABuild::OnTapMoveBegin);
    hub.OnTapOverCover.Remove(this, &GTipGABuild::OnTapOverCover);
}

void GTipGABuild::Update() {
    // Consumed by another item's merge, or gone some other way: the tip does not outlive it.
    if (IsShown() && !ItemOnBoard()) Hide(false);
}

void GTipGABuild::OnTapMoveBegin(Goods* item) {
    if (item && item == m_GA.Get()) Hide(false);
}

void GTipGABuild::OnTapOverCover(Goods*, Goods* other) {
    if (other && other == m_GA.Get()) Hide(false);
}

} // namespace Tidewold
