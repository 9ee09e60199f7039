/*
 * Shows the tip by storing the timer and switching the object off and on, so that OnDisable and
 * OnEnable move the event handlers over through Listen. The timer's events then bring the time and
 * the price, and the last price is kept because a purchase, a buff change and a word change all
 * work from it. A purchase finishes the job at once, opens the dialog or goes through OnBtnYes,
 * which pays first and speeds up after. The tip closes when the timer reports its end or when its
 * handle goes empty. The advert gap is shared by all tips through the static lastVideo.
 */
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Bridge/Analy.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/Localize/ExtLocalized.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/ToggleImage.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/GUIProfile.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"

#include <fmt/format.h>

#include <cmath>

namespace Tidewold {

namespace {

constexpr const char* AdCategory = "AdReward2";
constexpr float GnomeTime = 1;

// The words service is there but its word table has not arrived yet (a job restored at start-up).
bool WordsPending() {
    const Kelvo::MonoLocalize* words = Kelvo::MonoLocalize::Ins.Get();
    // Without the service this is false, so PriceText goes on to ask for the word; only a service
    // lacking its table counts as pending.
    return words && !words->_stringTables.Find(Kelvo::LocalR::Table::Word);
}

} // namespace

void GTipTimerWorker::Show(GsEleTimer* eleTimer, IWorkerUse* iWorkerUse) {
    if (!eleTimer) {
        Engine::Log::Error("GTipTimerWorker.Show: no job timer");
        return;
    }
    // Set before the object is switched on, because OnEnable subscribes to whatever timer is
    // stored here.
    m_EleTimer = eleTimer;
    // The timer is the job's worker use for every kind; another one cannot be held by handle.
    auto* use = dynamic_cast<GsEleTimer*>(iWorkerUse);
    if (iWorkerUse && !use) Engine::Log::Error("GTipTimerWorker.Show: the worker use is no job timer");
    m_WorkerUse = use ? use : eleTimer;
    // Off and on again, so that it follows the new timer.
    Engine::SceneObject* self = GetObject();
    if (self->ActiveSelf()) self->SetActive(false);
    self->SetActive(true);
    // Comes after the activation, so events raised by the refresh reach the handlers just added.
    eleTimer->Refresh();
    // The refresh may have closed the tip (its job is over) and let the timer go.
    if (!m_EleTimer) return;
    const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
    // A castle's generator rest is no job an advert may shorten.
    const auto* castle = eleTimer->GetObject()->GetComponent<GsHomeCastle>();
    const bool resting = castle && castle->Status == GsHomeCastle::GsStatus::GADoing;
    // With 150 seconds left and the last advert at 1000, the offer returns at 1120; with 149 left
    // it stays off. lastVideo starts at 0, so the first offer of a run is not held back.
    isVideo = !resting && eleTimer->Last() >= VideoMinLeft && now - lastVideo >= VideoGap;
    ShowVideo(isVideo);
    if (isVideo) Kelvo::Analy::AppAnaly(AdCategory);
}

void GTipTimerWorker::Hide() {
    GetObject()->SetActive(false);
}

void GTipTimerWorker::JudgeTapFree() {
    // A tap on the item opens the dialog for any price above zero, so it cannot spend gems by
    // itself; a free finish still happens at once.
    OnBtnBuy(true);
}

void GTipTimerWorker::OnBtnBuy(bool byGoods) {
    GsEleTimer* timer = m_EleTimer.Get();
    GsEleTimer* use = m_WorkerUse.Get();
    // The job's item may have gone in the same frame: nothing to buy.
    if (!timer || !use) return;
    if (price <= 0) {
        use->SpeedUp(-1);
        return;
    }
    // From the button a price of 5 is paid directly, while 6 goes to the dialog.
    if (price >= DialogPrice || byGoods) {
        GBuildTimerDlg* dlg = Kelvo::UIDlgMgr::GetDlg<GBuildTimerDlg>();
        if (!dlg) {
            Engine::Log::Error("GTipTimerWorker.OnBtnBuy: the scene has no job timer dialog");
            return;
        }
        dlg->SetData(timer, use, isVideo)->Show();
        return;
    }
    // The result is not needed here: a short balance has already been reported inside.
    OnBtnYes(*use, price, AtvBuffMgr::IsBuffCoinUp());
}

bool GTipTimerWorker::OnBtnYes(ISpeedUp& iSpeedUp, int price, bool coinBuff) {
    // A price of zero or less skips the payment and goes straight to finishing the job.
    if (price > 0) {
        const OwnProfile& profile = OwnMapMajor::Ins().Profile;
        const DReward::Type currency = coinBuff ? DReward::Type::Coin : DReward::Type::Gem;
        const int cost = coinBuff ? price * CoinsPerGem : price;
        const int balance = coinBuff ? profile.Coin : profile.Gem;
        if (balance < cost) {
            // The whole cost is reported, not the missing part: a price of 3 under the coin buff
            // with 10 coins in hand reports 15.
            EvProfile::Ins().OnLackOf.Raise(currency, cost);
            return false;
        }
        // Looked up before the job is touched, so a job is not finished when nobody can take the
        // payment.
        GUIProfile* gui = GUIProfile::Ins.Get();
        if (!gui) {
            Engine::Log::Error("GTipTimerWorker.OnBtnYes: nothing takes the payment; the job goes on");
            return false;
        }
        gui->OnProfileConsume(currency, cost);
    }
    iSpeedUp.SpeedUp(-1);
    return true;
}

void GTipTimerWorker::OnGnome(int from, int to) {
    // An earlier count-down would go on writing to the same label.
    m_Gnome.Kill();
    // The tween keeps a handle instead of a bare pointer, so a step that runs after the tip has
    // gone finds null and stops.
    Engine::Ref<GTipTimerWorker> self(this);
    m_Gnome = Engine::Tweens::Value(static_cast<float>(from), static_cast<float>(to), GnomeTime,
                                    [self](float v) {
                                        GTipTimerWorker* tip = self.Get();
                                        if (!tip || !tip->IsActiveAndEnabled()) return;
                                        if (Engine::Text* label = tip->lblTimer.Get())
                                            label->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(
                                                static_cast<int>(std::floor(v)), false));
                                    })
                  .SetTarget(this);
}

std::string GTipTimerWorker::PriceText(int price, bool coinBuff) {
    if (price <= 0) return WordsPending() ? "" : Kelvo::ExtLocalized::WordT(Kelvo::LocalR::WordT::Free);
    // A price of 3 reads "[2]3" in gems and "[1]15" under the coin buff.
    if (coinBuff) return fmt::format("[{}]{}", static_cast<int>(DReward::Type::Coin), price * CoinsPerGem);
    return fmt::format("[{}]{}", static_cast<int>(DReward::Type::Gem), price);
}

void GTipTimerWorker::Update() {
    // m_Listening is set only when there was a timer to follow, so an empty handle here means the
    // timer went away without reporting its end.
    if (m_Listening && !m_EleTimer) Hide();
}

void GTipTimerWorker::OnEnable() {
    Listen(true);
}

void GTipTimerWorker::OnDisable() {
    Listen(false);
}

void GTipTimerWorker::Listen(bool on) {
    // Everything is taken off first, whatever `on` is, so repeated calls cannot subscribe twice.
    if (GsEleTimer* old = m_Listened.Get()) {
        old->OnTimerUpdate.Remove(this, &GTipTimerWorker::OnTimerUpdate);
        old->OnTimeOver.Remove(this, &GTipTimerWorker::OnTimeOver);
        old->OnPriceUpdate.Remove(this, &GTipTimerWorker::OnPriceUpdate);
    }
    m_Listened = nullptr;
    if (m_Listening) {
        EvMoject::Ins().OnTimerVideoComplete.Remove(this, &GTipTimerWorker::OnTimerVideoComplete);
        // The handler was added as a lambda, which cannot be named again for removal, so it goes
        // by its owner.
        EvActive::Ins().OnAtvBuffOpen.RemoveOwner(static_cast<const Engine::Object*>(this));
        EvActive::Ins().OnAtvBuffOver.Remove(this, &GTipTimerWorker::OnBuffChange);
        Kelvo::MonoLocalize::WordsChanged.Remove(this, &GTipTimerWorker::OnWordsChanged);
        m_Listening = false;
    }
    GsEleTimer* timer = m_EleTimer.Get();
    // Leaving here keeps m_Listening false, and Update then does not close the tip.
    if (!on || !timer) return;
    timer->OnTimerUpdate.Add(this, &GTipTimerWorker::OnTimerUpdate);
    timer->OnTimeOver.Add(this, &GTipTimerWorker::OnTimeOver);
    timer->OnPriceUpdate.Add(this, &GTipTimerWorker::OnPriceUpdate);
    m_Listened = timer;
    EvMoject::Ins().OnTimerVideoComplete.Add(this, &GTipTimerWorker::OnTimerVideoComplete);
    EvActive::Ins().OnAtvBuffOpen.Add(this, [this](BufferType) { OnBuffChange(); });
    EvActive::Ins().OnAtvBuffOver.Add(this, &GTipTimerWorker::OnBuffChange);
    Kelvo::MonoLocalize::WordsChanged.Add(this, &GTipTimerWorker::OnWordsChanged);
    m_Listening = true;
}

void GTipTimerWorker::OnTimerUpdate(const std::string& text) {
    if (Engine::Text* label = lblTimer.Get()) label->SetText(text);
}

void GTipTimerWorker::OnTimeOver() {
    Hide();
}

Engine::SceneObject* GTipTimerWorker::PriceButton() const {
    Kelvo::TextEmoji* label = lblPrice.Get();
    if (!label) return nullptr;
    Engine::Transform* parent = label->GetTransform()->Parent();
    return parent ? parent->GetObject() : nullptr;
}

void GTipTimerWorker::OnPriceUpdate(int p) {
    // Stored before the label is written; OnBtnBuy charges this value.
    price = p;
    if (Kelvo::TextEmoji* label = lblPrice.Get()) label->SetText(PriceText(p, AtvBuffMgr::IsBuffCoinUp()));
    if (Engine::SceneObject* button = PriceButton()) {
        if (auto* look = button->GetComponent<Kelvo::ToggleImage>()) look->SetIsOn(p <= 0);
        // A free finish keeps its button, since 0 is below the limit as well.
        button->SetActive(p < DialogPrice);
    }
    // A job that can be finished for nothing needs no advert, and a later price does not bring the
    // offer back; only the next Show decides again.
    if (p <= 0) {
        isVideo = false;
        ShowVideo(false);
    }
}

void GTipTimerWorker::OnTimerVideoComplete() {
    // The gap runs from a completed advert, so an offer that was not taken up does not delay the
    // next one.
    lastVideo = Kelvo::DateSys::CurrentTimeSeconds();
    isVideo = false;
    ShowVideo(false);
}

void GTipTimerWorker::OnBuffChange() {
    // The price stays in gems; running it through again only changes the currency on the label.
    OnPriceUpdate(price);
}

void GTipTimerWorker::OnWordsChanged() {
    if (Kelvo::TextEmoji* label = lblPrice.Get()) label->SetText(PriceText(price, AtvBuffMgr::IsBuffCoinUp()));
}

void GTipTimerWorker::ShowVideo(bool on) {
    if (Engine::Image* ico = icoVideo.Get()) ico->GetObject()->SetActive(on);
}

} // namespace Tidewold
