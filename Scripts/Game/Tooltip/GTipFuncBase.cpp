/*
 * Runs the life of a tip that serves one item, with derived classes supplying the item and the way
 * to close. While enabled, the tip listens for its item being dragged or covered, and checks each
 * frame that the item is still on the board. Closing has two steps: BeginClose starts the
 * animation, and the "DeActive" message at its end switches the object off. The static helpers
 * find a worker for a job and charge its energy.
 */
#include "Scripts/Game/Tooltip/GTipFuncBase.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// Runs from Awake or from a derived Show, whichever comes first; parts already found are not
// looked up again.
void GTipFuncBase::FetchParts() {
    if (!m_Animator) m_Animator = GetObject()->GetComponentInChildren<Engine::Animator>(true);
    if (!m_Canvas) m_Canvas = GetObject()->GetComponentInChildren<Engine::Canvas>(true);
}

void GTipFuncBase::Awake() {
    FetchParts();
}

bool GTipFuncBase::IsShown() const {
    return GetObject()->ActiveInHierarchy() && !m_Closing;
}

bool GTipFuncBase::ItemOnBoard() const {
    const Goods* item = TipItem();
    return item && !item->IsRemoved();
}

bool GTipFuncBase::BeginClose() {
    if (!IsShown()) return false;
    m_Closing = true;
    // With an animator, m_Closing stays set until the "DeActive" message arrives; without one no
    // message would come, so the tip is switched off at once.
    if (Engine::Animator* anim = m_Animator.Get())
        anim->Play(StateHide, -1, 0);
    else
        DeActive();
    return true;
}

void GTipFuncBase::DeActive() {
    m_Closing = false;
    GetObject()->SetActive(false);
}

bool GTipFuncBase::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    if (method != "DeActive") return Behaviour::OnMessage(method, arg);
    DeActive();
    return true;
}

// Tied to enabling, so a tip that is switched off gets no drag or cover events.
void GTipFuncBase::OnEnable() {
    auto& hub = EvMoject::Ins();
    hub.OnTapMoveBegin.Add(this, &GTipFuncBase::OnTapMoveBegin);
    hub.OnTapOverCover.Add(this, &GTipFuncBase::OnTapOverCover);
}

void GTipFuncBase::OnDisable() {
    auto& hub = EvMoject::Ins();
    hub.OnTapMoveBegin.Remove(this, &GTipFuncBase::OnTapMoveBegin);
    hub.OnTapOverCover.Remove(this, &GTipFuncBase::OnTapOverCover);
}

void GTipFuncBase::Update() {
    // Consumed by another item's merge, shovelled or gone some other way: the tip does not outlive it.
    if (IsShown() && !ItemOnBoard()) CloseForItem();
}

void GTipFuncBase::OnTapMoveBegin(Goods* item) {
    // The null test matters: without it, a null item would match a tip that serves no item.
    if (item && item == TipItem()) CloseForItem();
}

void GTipFuncBase::OnTapOverCover(Goods*, Goods* other) {
    if (other && other == TipItem()) CloseForItem();
}

GTipWorker* GTipFuncBase::TakeWorker(const char* who) {
    GWoldWorker* workers = GWoldWorker::Ins.Get();
    if (!workers) {
        Engine::Log::Error("{}: the scene has no workers", who);
        return nullptr;
    }
    GTipWorker* worker = workers->AllotWorker(false);
    if (!worker) EvProfile::Ins().OnLackOfWorker.Raise();
    return worker;
}

GTipWorker* GTipFuncBase::PayAndTakeWorker(int price, const char* who, int& paid) {
    paid = 0;
    OwnMapMajor& major = OwnMapMajor::Ins();
    // With Infinite above 0, a price of 5 becomes a cost of 0, which passes the energy test even
    // at 0 energy.
    const int cost = major.Active.Infinite > 0 ? 0 : price;
    // Energy is tested before the worker, and paid only once a worker was found.
    if (major.Profile.Energy < cost) {
        EvProfile::Ins().OnLackOf.Raise(DReward::Type::Energy, price);
        return nullptr;
    }
    GTipWorker* worker = TakeWorker(who);
    if (!worker) return nullptr;
    // A free job does not need the profile, so a scene without one fails only jobs that cost
    // something.
    if (cost > 0) {
        GUIProfile* profile = GUIProfile::Ins.Get();
        if (!profile) {
            Engine::Log::Error("{}: nothing takes the energy", who);
            return nullptr;
        }
        profile->OnProfileConsume(DReward::Type::Energy, cost);
    }
    // Set only on success; every earlier return leaves paid at 0.
    paid = cost;
    return worker;
}

} // namespace Tidewold
