/*
 * Shows how many workers are free, runs the countdown of a hired one, and hands out idle workers.
 * UIWorkerRefresh rebuilds the whole display from the profile, and the one-second event keeps the
 * countdown going and calls it again once the hire has run out. OnCreate must run before
 * AllotWorker, because it fills m_WorkerTotal through that refresh. A shortage of workers leads
 * the player to the hire button or the shop.
 */
#include "Scripts/Moject/GWoldWorker.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Runtime/Localize/ExtLocalized.h"
#include "Runtime/Toast/ToastMgr.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Dialog/Market/MktWorkerDlg.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GWoldArrow.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"

#include <fmt/format.h>

#include <algorithm>
#include <climits>

namespace Tidewold {

namespace {

int64_t Now() {
    return Kelvo::DateSys::CurrentTimeSeconds();
}

// Taking the smaller of now and end turns a past end into 0: with end 100, now 70 gives 30 and now
// 130 gives 0. The upper bound keeps the cast to int from overflowing.
int SecondsUntil(int64_t end) {
    return static_cast<int>(std::clamp<int64_t>(end - std::min<int64_t>(Now(), end), 0, INT_MAX));
}

void OpenShop() {
    if (!Kelvo::UIDlgMgr::ShowDlg<MktWorkerDlg>())
        Engine::Log::Error("GWoldWorker: the scene has no worker shop");
}

} // namespace

void GWoldWorker::OnCreate() {
    // A second call would register the handlers twice.
    if (m_Created) return;
    m_Created = true;
    Kelvo::EvDate::Ins().On1SecondPassed.Add(this, &GWoldWorker::OnTimerChange);
    EvProfile::Ins().OnLackOfWorker.Add(this, &GWoldWorker::OnLackOfWorker);
    if (Kelvo::UIButton* hire = button.Get()) hire->OnClick.Add(this, &GWoldWorker::OnBtnHire);
    // A hired worker whose time ran out while the game was closed is gone again.
    UIWorkerRefresh();
}

void GWoldWorker::OnDestroy() {
    if (!m_Created) return;
    Kelvo::EvDate::Ins().On1SecondPassed.Remove(this, &GWoldWorker::OnTimerChange);
    EvProfile::Ins().OnLackOfWorker.Remove(this, &GWoldWorker::OnLackOfWorker);
}

void GWoldWorker::UIWorkerRefresh() {
    OwnProfile& profile = OwnProfile::Ins();
    // Must come before Worker is read, so that the total counts the refreshed state.
    profile.WorkerRefresh();
    m_WorkerTotal = profile.Worker;
    const int free = std::min(m_WorkerTotal - WorkerNum(), m_WorkerTotal);
    // Forced allotment can make more workers busy than the total: with 2 in total and 3 busy, free
    // is -1 and the label reads 0/2.
    if (Engine::Text* label = number.Get())
        label->SetText(free < 0 ? fmt::format("0/{}", m_WorkerTotal) : fmt::format("{}/{}", free, m_WorkerTotal));

    const bool hiring = Now() < profile.Employ;
    // Hiring needs the island's fog unlocked and no hire still running, so hires cannot overlap
    // through this button.
    const bool open = OwnMapMajor::Ins().Island.MapFogIsUnlock(HireIsland) && !hiring;
    if (Kelvo::UIButton* hire = button.Get()) hire->SetInteractable(open);
    if (Engine::Image* ico = icoAdd.Get()) {
        Kelvo::ResKelvo* res = Kelvo::ResKelvo::Ins.Get();
        ico->SetMaterial(open ? Engine::Material::Default : (res ? res->spmGray : Engine::Material::Grey));
    }
    if (Kelvo::UIAtlas* countdown = timer.Get()) {
        countdown->GetObject()->SetActive(hiring);
        if (hiring) countdown->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(SecondsUntil(profile.Employ), false));
    }
}

int GWoldWorker::WorkerNum() const {
    int busy = 0;
    for (const auto& w : gTipWorkers)
        if (w && w->IsBusy()) ++busy;
    return busy;
}

// Returns an idle worker, or null if the limit is reached or none is idle. isForce skips only the
// limit. Nothing in this method marks the worker busy, so the caller has to put it to work before
// asking for another.
GTipWorker* GWoldWorker::AllotWorker(bool isForce) {
    if (!isForce && WorkerNum() >= m_WorkerTotal) return nullptr;
    for (const auto& w : gTipWorkers) {
        GTipWorker* worker = w.Get();
        if (!worker || worker->IsBusy()) continue;
        EvMoject::Ins().OnWorkerUsed.Raise();
        return worker;
    }
    return nullptr;
}

void GWoldWorker::OnTimerChange() {
    Kelvo::UIAtlas* countdown = timer.Get();
    // The countdown's active flag, set in UIWorkerRefresh, doubles as the sign that a hire is
    // running.
    if (!countdown || !countdown->GetObject()->ActiveSelf()) return;
    const int64_t employ = OwnProfile::Ins().Employ;
    countdown->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(SecondsUntil(employ), false));
    // Strictly less: with an end of 100 the label shows zero at 100 and is hidden at the first
    // tick after it.
    if (employ < Now()) {
        countdown->GetObject()->SetActive(false);
        UIWorkerRefresh();
    }
}

void GWoldWorker::OnLackOfWorker() {
    Kelvo::UIButton* hire = button.Get();
    if (hire && hire->IsInteractable()) {
        // A reference into the player's map data, so the increment below is kept there and not in
        // this object.
        int& tips = OwnMapMajor::Ins().Active.Worker.WorkerTip;
        // The first MaxWorkerTips shortages point an arrow at the counter; later ones open the
        // shop directly.
        if (tips < MaxWorkerTips) {
            ++tips;
            Engine::Transform* counter = number ? number->GetTransform()->Parent() : nullptr;
            GWoldArrow::ShowUI(this, counter ? counter : GetTransform());
        } else {
            OpenShop();
            GWoldArrow::HideUI(this);
        }
    }
    // Shown for every shortage, even while the hire button is closed.
    Kelvo::ToastMgr::Show(Kelvo::ExtLocalized::DynamicT("ToastLackWorker"));
}

void GWoldWorker::OnWorkerTap() {
    GWoldArrow::HideUI(this);
}

void GWoldWorker::OnBtnHire() {
    OpenShop();
}

} // namespace Tidewold
