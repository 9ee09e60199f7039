/*
 * Shows the countdown of a growing crop and lets the player hurry it. Show binds the crop before
 * activating the object, since OnEnable takes the timer to follow from it. From then on the
 * timer's events drive the time text, the price and the closing, and Refresh only asks the timer
 * to refresh. Disabling or destroying the tip ends the listening. The button either speeds the
 * timer up at once or opens a dialog, depending on the price.
 */
#include "Scripts/Game/Tooltip/GTipReapReap.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/Localize/ExtLocalized.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/Localize/MonoLocalize.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Scripts/Active/AtvBuffMgr.h"
#include "Scripts/Dialog/Moject/ReapTipDlg.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Tooltip/GTipGACountUI.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <fmt/format.h>

namespace Tidewold {

// A price above 0 becomes the gem type's number in brackets followed by the price, so 5 ends in
// "]5". A price of 0 or less shows the word for reaping now.
std::string GTipReapReap::PriceText(int price) {
    if (price > 0) return fmt::format("[{}]{}", static_cast<int>(DReward::Type::Gem), price);
    // Before the word table has arrived there is no word to show yet.
    const Kelvo::MonoLocalize* words = Kelvo::MonoLocalize::Ins.Get();
    // Only a manager that lacks the word table gives an empty text; with no manager at all the
    // lookup below is still made.
    if (words && !words->_stringTables.Find(Kelvo::LocalR::Table::Word)) return "";
    return Kelvo::ExtLocalized::WordT(Kelvo::LocalR::WordT::ReapNow);
}

void GTipReapReap::Show(GsCropReap* reap) {
    if (!reap) {
        Engine::Log::Error("GTipReapReap.Show: no crop");
        return;
    }
    // Opened for another crop while open: it closes first and follows the new crop's timer.
    if (GetObject()->ActiveSelf()) DeActive();
    FetchParts();
    const bool buff = AtvBuffMgr::IsBuffReapUp();
    // Under the buff this label shows the crop's full time beside the running countdown; without
    // it the label is switched off, also after an earlier opening that had the buff.
    if (Engine::Text* obsolete = lblObsolete.Get()) {
        if (buff) obsolete->SetText(Kelvo::ExtSysBaseType::TimerToHHMMSS(reap->DReap.Time, false));
        obsolete->GetObject()->SetActive(buff);
    }
    // Must precede SetActive: OnEnable reads m_Reap, and with the old value the tip would follow
    // the previous crop's timer.
    m_Reap = reap;
    m_Closing = false;
    if (Engine::Canvas* canvas = m_Canvas.Get()) GWoldGameSortOrder::GsSortOrderTipFunc(reap, canvas);
    GetTransform()->SetPosition(GWoldFuncTip::TipPlace(*reap));
    // Active first, so the count row runs its blinking and the timer is followed from here on.
    GetObject()->SetActive(true);
    if (GTipGACountUI* count = mTipCount.Get()) count->Show(reap, reap->DReap.Limit, reap->Remain);
    if (Engine::Image* icon = m_Icon.Get()) {
        const DGoodsItem* goods = ResFunc::Ins().GoodsById(reap->BubbleGoodsId());
        icon->SetSpriteName(goods ? goods->icon : std::string{});
    }
    // Comes last, once OnEnable has subscribed; asked earlier, the timer would have no listener
    // here to fill the labels.
    Refresh();
}

void GTipReapReap::Hide() {
    if (GetObject()->ActiveSelf()) DeActive();
}

void GTipReapReap::Refresh() {
    // While disabled the tip listens to no timer, so there is nothing to ask.
    if (!IsActiveAndEnabled()) return;
    if (GsEleTimer* timer = m_Listened.Get()) timer->Refresh();
}

Goods* GTipReapReap::TipItem() const {
    return m_Reap.Get();
}

void GTipReapReap::CloseForItem() {
    Hide();
}

void GTipReapReap::OnEnable() {
    GTipFuncBase::OnEnable();
    GsCropReap* reap = m_Reap.Get();
    // The tip may be enabled with no crop bound; it then follows nothing.
    Listen(reap ? reap->Timer() : nullptr);
}

void GTipReapReap::OnDisable() {
    GTipFuncBase::OnDisable();
    Listen(nullptr);
}

void GTipReapReap::OnDestroy() {
    Listen(nullptr);
}

// Keeps the tip on one timer at a time. The same timer again changes nothing, so no handler is
// added twice; a different one is subscribed only after the old one is released, and null just
// releases.
void GTipReapReap::Listen(GsEleTimer* timer) {
    GsEleTimer* old = m_Listened.Get();
    if (old == timer) return;
    if (old) {
        old->OnTimerUpdate.Remove(this, &GTipReapReap::OnTimerUpdate);
        old->OnTimeOver.Remove(this, &GTipReapReap::OnTimeOver);
        old->OnPriceUpdate.Remove(this, &GTipReapReap::OnPriceUpdate);
    }
    if (timer) {
        timer->OnTimerUpdate.Add(this, &GTipReapReap::OnTimerUpdate);
        timer->OnTimeOver.Add(this, &GTipReapReap::OnTimeOver);
        timer->OnPriceUpdate.Add(this, &GTipReapReap::OnPriceUpdate);
    }
    m_Listened = timer;
}

void GTipReapReap::OnTimerUpdate(const std::string& text) {
    if (Engine::Text* label = lblTimer.Get()) label->SetText(text);
}

void GTipReapReap::OnTimeOver() {
    // With the time over there is nothing left to hurry, so the tip closes itself.
    Hide();
}

void GTipReapReap::OnPriceUpdate(int price) {
    if (Kelvo::TextEmoji* label = lblPrice.Get()) label->SetText(PriceText(price));
}

void GTipReapReap::OnBtnReap() {
    if (!IsShown()) return;
    GsCropReap* reap = m_Reap.Get();
    GsEleTimer* timer = reap ? reap->Timer() : nullptr;
    // Gone, or ripe meanwhile: nothing left to hurry.
    if (!ItemOnBoard() || !timer || reap->Status != GsCropReap::GsStatus::CoolDown) {
        Hide();
        return;
    }
    // Closed before the timer is touched, so the events of a speed-up do not have an open tip to
    // update. The local timer pointer stays usable after m_Listened is cleared.
    Hide();
    // The same limit as in PriceText: where the button shows the word instead of a price, the
    // press acts at once; a crop that costs gems goes through the dialog.
    if (timer->Price() <= 0)
        timer->SpeedUp(-1);
    else
        ReapTipDlg::Show(reap);
}

} // namespace Tidewold
