#include "Scripts/Game/Tooltip/GTipMining.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Text.h"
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
#include "Scripts/Moject/GsMine.h"

#include <string>

namespace Tidewold {

void GTipMining::FetchParts() {
    // The tip waits inactive in the scene, so its parts are looked up on first use, not at wake.
    if (!m_Animator) m_Animator = GetObject()->GetComponentInChildren<Engine::Animator>(true);
    if (!m_Canvas) m_Canvas = GetObject()->GetComponentInChildren<Engine::Canvas>(true);
}

void GTipMining::Awake() {
    FetchParts();
}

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
    at.y -= Drop;
    GetTransform()->SetPosition(at);
    if (Engine::Animator* anim = m_Animator.Get()) anim->Play(StateShow, -1, 0);
    GWoldUIEnergy::GuideCheck(mine->DMining.Energy);
}

bool GTipMining::IsShown() const {
    return GetObject()->ActiveInHierarchy() && !m_Closing;
}

void GTipMining::Hide(bool isStart) {
    if (!IsShown()) return;
    m_Closing = true;
    if (Engine::Animator* anim = m_Animator.Get())
        anim->Play(StateHide, -1, 0);
    else
        DeActive();
    // A mine that left the board has nobody to hand its waiting tips back to.
    if (!isStart && ItemOnBoard()) m_Mine->OnGAIgnore();
}

bool GTipMining::ItemOnBoard() const {
    const GsMine* mine = m_Mine.Get();
    return mine && !mine->IsRemoved();
}

void GTipMining::OnBtnMining() {
    if (!IsShown()) return;
    if (!ItemOnBoard()) {
        Hide(false);
        return;
    }
    GsMine* mine = m_Mine.Get();
    GsEleTimer* timer = mine->Timer();
    if (!timer) {
        Engine::Log::Error("GTipMining.OnBtnMining: {} has no job timer", mine->Data().id);
        return;
    }
    OwnMapMajor& major = OwnMapMajor::Ins();
    const int price = mine->DMining.Energy;
    const int cost = major.Active.Infinite > 0 ? 0 : price;
    if (major.Profile.Energy < cost) {
        EvProfile::Ins().OnLackOf.Raise(DReward::Type::Energy, price);
        return;
    }
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    if (!workers) {
        Engine::Log::Error("GTipMining.OnBtnMining: the scene has no workers");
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
            Engine::Log::Error("GTipMining.OnBtnMining: nothing takes the energy");
            return;
        }
        profile->OnProfileConsume(DReward::Type::Energy, cost);
    }
    Hide(true);
    timer->OnWorkerStart(worker, GsMine::RunTime);
}

void GTipMining::DeActive() {
    m_Closing = false;
    GetObject()->SetActive(false);
}

bool GTipMining::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    if (method != "DeActive") return Behaviour::OnMessage(method, arg);
    DeActive();
    return true;
}

void GTipMining::OnEnable() {
    auto& hub = EvMoject::Ins();
    hub.OnTapMoveBegin.Add(this, &GTipMining::OnTapMoveBegin);
    hub.OnTapOverCover.Add(this, &GTipMining::OnTapOverCover);
}

void GTipMining::OnDisable() {
    auto& hub = EvMoject::Ins();
    hub.OnTapMoveBegin.Remove(this, &GTipMining::OnTapMoveBegin);
    hub.OnTapOverCover.Remove(this, &GTipMining::OnTapOverCover);
}

void GTipMining::Update() {
    // Shovelled or gone some other way: the tip does not outlive it.
    if (IsShown() && !ItemOnBoard()) Hide(false);
}

void GTipMining::OnTapMoveBegin(Goods* item) {
    if (item && item == m_Mine.Get()) Hide(false);
}

void GTipMining::OnTapOverCover(Goods*, Goods* other) {
    if (other && other == m_Mine.Get()) Hide(false);
}

} // namespace Tidewold
