/*
 * Shows the time left and the price of a running job, and lets the player pay to finish it,
 * shorten it by an advert or stop it. SetData stores the job, Listen ties the dialog to that
 * timer's events and to the buff events, and the timer's Refresh brings the first values. The
 * price that arrives by event is kept and read back by the buy and stop buttons. Every button
 * first asks JobRuns, so a press on a finished job or during the exit animation does nothing.
 */
#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Bridge/KelvoBridge.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <cstdint>

namespace Tidewold {

namespace {

// The item's name from the items' word table; nothing before the tables have arrived.
std::string GoodsName(const std::string& id) {
    Kelvo::MonoLocalize* words = Kelvo::MonoLocalize::Ins.Get();
    if (!words || !words->_stringTables.Find(Kelvo::LocalR::Table::Moject)) return "";
    return Kelvo::MonoLocalize::WordByTableKey(Kelvo::LocalR::Table::Moject, id);
}

} // namespace

// Only stores the job and returns the dialog for chaining; showing it is left to the caller.
GBuildTimerDlg* GBuildTimerDlg::SetData(GsEleTimer* timer, IWorkerUse* use, bool video) {
    mTimer = timer;
    // The job is stopped through the timer it runs on; another worker use cannot be kept by handle.
    auto* workerUse = dynamic_cast<GsEleTimer*>(use);
    if (use && !workerUse) Engine::Log::Error("GBuildTimerDlg.SetData: the worker use is no job timer");
    // Without a use, or with one of another kind, a stop goes to the displayed timer itself.
    m_WorkerUse = workerUse ? workerUse : timer;
    isVideo = video;
    // The old job's price must not carry over: at 0 OnBtnStop refuses to act until the new timer
    // has reported its own price.
    price = 0;
    // Re-opened during its exit animation it is still enabled: follow the new job at once.
    if (IsActiveAndEnabled()) Listen(timer);
    return this;
}

bool GBuildTimerDlg::IsCoinBuff() {
    return AtvBuffMgr::IsBuffCoinUp();
}

void GBuildTimerDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* b = btnPrice.Get()) b->OnClick.Add(this, &GBuildTimerDlg::OnBtnBuy);
    if (Kelvo::UIButton* b = btnVideo.Get()) b->OnClick.Add(this, &GBuildTimerDlg::OnBtnVideo);
    if (Kelvo::UIButton* b = btnStop.Get()) b->OnClick.Add(this, &GBuildTimerDlg::OnBtnStop);
}

void GBuildTimerDlg::OnShown() {
    GsEleTimer* timer = mTimer.Get();
    if (!timer) {
        Engine::Log::Error("GBuildTimerDlg.OnShown: no job timer");
        Close();
        return;
    }
    // Has to come before the Refresh at the end, whose events fill the labels. If OnEnable already
    // joined this timer, nothing is added twice.
    Listen(timer);
    if (Goods* goods = timer->Goods()) {
        if (Engine::Image* icon = imgIcon.Get()) icon->SetSpriteName(goods->Data().icon);
        if (Engine::Text* name = lblName.Get()) name->SetText(GoodsName(goods->Data().id));
    }
    // Only kinds that define a stop offer one.
    if (Kelvo::UIButton* stop = btnStop.Get()) stop->GetObject()->SetActive(timer->HasStop());
    // Before the refresh, whose price may be free and take the offer away again.
    if (Kelvo::UIButton* video = btnVideo.Get()) video->GetObject()->SetActive(isVideo);
    timer->Refresh();
}

void GBuildTimerDlg::OnEnable() {
    if (mTimer) Listen(mTimer.Get());
}

// Counterpart of OnEnable: leaves the timer and the buff events, so a disabled dialog gets no more
// calls from them.
void GBuildTimerDlg::OnDisable() {
    Listen(nullptr);
}

void GBuildTimerDlg::Update() {
    // The job's item went while the dialog showed it.
    if (IsShowing() && !mTimer) Close();
}

// Moves the handlers from the last followed timer to the given one. Both halves are skipped when
// the timer is the same, so repeated calls never double a handler. m_Listened is kept apart from
// mTimer because SetData has already replaced mTimer when the old handlers must be removed.
void GBuildTimerDlg::Listen(GsEleTimer* timer) {
    if (GsEleTimer* old = m_Listened.Get(); old && old != timer) {
        old->OnTimerUpdate.Remove(this, &GBuildTimerDlg::OnTimerUpdate);
        old->OnTimeOver.Remove(this, &GBuildTimerDlg::OnTimeOver);
        old->OnPriceUpdate.Remove(this, &GBuildTimerDlg::OnPriceUpdate);
    }
    if (timer && m_Listened.Get() != timer) {
        timer->OnTimerUpdate.Add(this, &GBuildTimerDlg::OnTimerUpdate);
        timer->OnTimeOver.Add(this, &GBuildTimerDlg::OnTimeOver);
        timer->OnPriceUpdate.Add(this, &GBuildTimerDlg::OnPriceUpdate);
    }
    m_Listened = timer;
    // The buff events do not depend on which timer is followed. They are joined on the step from
    // no timer to one and left on the way back; a change from one timer to another leaves them
    // alone.
    const bool buffs = timer != nullptr;
    if (buffs == m_BuffListened) return;
    m_BuffListened = buffs;
    auto& hub = EvActive::Ins();
    if (buffs) {
        hub.OnAtvBuffOpen.Add(this, &GBuildTimerDlg::OnBuffOpen);
        hub.OnAtvBuffOver.Add(this, &GBuildTimerDlg::OnBuffOver);
    } else {
        hub.OnAtvBuffOpen.Remove(this, &GBuildTimerDlg::OnBuffOpen);
        hub.OnAtvBuffOver.Remove(this, &GBuildTimerDlg::OnBuffOver);
    }
}

void GBuildTimerDlg::OnTimerUpdate(const std::string& text) {
    if (Engine::Text* label = lblTimer.Get()) label->SetText(text);
    GsEleTimer* timer = mTimer.Get();
    Kelvo::UIButton* video = btnVideo.Get();
    if (!timer || !video) return;
    // Child 1 finishes the job, child 2 only shortens it.
    Engine::Transform* t = video->GetTransform();
    // At 900 s left the advert finishes the job and child 1 shows; at 901 s child 2 shows.
    const bool finishes = timer->Last() <= VideoSkip;
    if (t->ChildCount() > 1) t->GetChild(1)->GetObject()->SetActive(finishes);
    if (t->ChildCount() > 2) t->GetChild(2)->GetObject()->SetActive(!finishes);
}

void GBuildTimerDlg::OnTimeOver() {
    Close();
}

// A price of 0 or less hides the advert and locks the stop button. A later positive price unlocks
// the stop again, but the advert button returns only through OnShown.
void GBuildTimerDlg::OnPriceUpdate(int p) {
    price = p;
    if (Kelvo::TextEmoji* label = lblPrice.Get()) label->SetText(GTipTimerWorker::PriceText(p, IsCoinBuff()));
    if (p <= 0)
        if (Kelvo::UIButton* video = btnVideo.Get()) video->GetObject()->SetActive(false);
    if (Kelvo::UIButton* stop = btnStop.Get()) stop->SetInteractable(p > 0);
}

void GBuildTimerDlg::OnBuffOpen(BufferType) {
    // The amount stays the same; the label is rebuilt because its text also depends on IsCoinBuff.
    OnPriceUpdate(price);
}

void GBuildTimerDlg::OnBuffOver() {
    OnPriceUpdate(price);
}

bool GBuildTimerDlg::JobRuns() const {
    const GsEleTimer* timer = mTimer.Get();
    // A timer at 0 counts as over even if its time-over event has not been handled yet.
    return IsShowing() && timer && timer->Last() > 0;
}

void GBuildTimerDlg::Close() {
    if (IsShowing()) Dismiss();
}

void GBuildTimerDlg::OnBtnBuy() {
    // Not during the exit animation: a finished job would be paid again.
    if (!JobRuns()) return;
    // When the payment step returns false the dialog stays open and the job runs on.
    if (GTipTimerWorker::OnBtnYes(*mTimer.Get(), price, IsCoinBuff())) Close();
}

void GBuildTimerDlg::OnBtnStop() {
    GsEleTimer* use = m_WorkerUse.Get();
    if (!JobRuns() || !use || !use->HasStop() || price <= 0) return;
    // Closing first ends IsShowing, so another press falls out at the guard above; use was fetched
    // before and is still at hand for the stop.
    Close();
    use->OnWorkerStop();
}

void GBuildTimerDlg::OnBtnVideo() {
    if (!JobRuns() || !isVideo) return;
    Kelvo::IKelvoBridge* plat = Kelvo::KelvoBridge::Plat();
    if (!plat) {
        Engine::Log::Error("GBuildTimerDlg.OnBtnVideo: no host bridge");
        return;
    }
    // The reward belongs to this job: the timer it ran on and the end it had when the advert was asked.
    Engine::Ref<GsEleTimer> job = mTimer;
    const int64_t end = job->EndTime();
    plat->AdRewardShow(AdScene, "",
                       {this,
                        [this, job, end] {
                            GsEleTimer* timer = job.Get();
                            // The dialog can be given another job while the advert plays, so the
                            // captured timer is tested here and not mTimer.
                            if (!timer || timer->EndTime() != end || timer->Last() <= 0) return;
                            timer->SpeedUp(VideoSkip);
                            EvMoject::Ins().OnTimerVideoComplete.Raise();
                            // If the dialog shows a different job by now, the old one is still
                            // shortened and the dialog stays open.
                            if (mTimer.Get() == timer) Close();
                        }},
                       nullptr);
}

} // namespace Tidewold
