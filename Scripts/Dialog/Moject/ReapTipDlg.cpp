/*
 * Shows how long a cooling crop still needs and what ripening it at once costs, and speeds up its
 * timer on request. The static Show stores the crop and its timer and opens the scene's dialog;
 * enabling it joins the timer's events and asks for a refresh, which fills both labels. A press
 * checks the crop again and hands the speed-up to the timer's JudgeAction as a callback.
 */
#include "Scripts/Dialog/Moject/ReapTipDlg.h"

#include "Engine/Core/Log.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Runtime/View/UIDlgMgr.h"
#include "Scripts/Game/Tooltip/GTipReapReap.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsEleTimer.h"

namespace Tidewold {

ReapTipDlg* ReapTipDlg::Show(GsCropReap* crop) {
    if (!crop || !crop->Timer()) {
        Engine::Log::Error("ReapTipDlg.Show: no crop or no timer");
        return nullptr;
    }
    ReapTipDlg* dlg = Kelvo::UIDlgMgr::GetDlg<ReapTipDlg>();
    if (!dlg) {
        Engine::Log::Error("ReapTipDlg: the scene has no crop speed-up dialog");
        return nullptr;
    }
    // Both are set before the base Show below, because OnEnable reads mTimer.
    dlg->mReap = crop;
    dlg->mTimer = crop->Timer();
    if (Engine::Image* icon = dlg->imgIcon.Get())
        if (Engine::SpriteRenderer* picture = crop->Icon()) icon->SetSprite(picture->GetSprite());
    // Re-opened during its exit animation it is still enabled: follow the new crop at once.
    if (dlg->IsActiveAndEnabled()) {
        // OnEnable does not run again for a dialog that is still enabled, so its two steps are
        // repeated here in the same order: join first, then refresh, or the new values would be
        // missed.
        dlg->Listen(crop->Timer());
        crop->Timer()->Refresh();
    }
    dlg->Kelvo::UIDialog::Show();
    return dlg;
}

void ReapTipDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* b = btnReap.Get()) b->OnClick.Add(this, &ReapTipDlg::OnBtnReap);
    if (Kelvo::UIButton* b = btnClose.Get()) b->OnClick.Add(this, &ReapTipDlg::OnBtnClose);
}

void ReapTipDlg::OnEnable() {
    GsEleTimer* timer = mTimer.Get();
    Listen(timer);
    if (timer) timer->Refresh();
}

void ReapTipDlg::OnDisable() {
    Listen(nullptr);
}

void ReapTipDlg::Update() {
    // The crop left the board while the dialog showed it.
    if (IsShowing() && (!mReap || mReap->IsRemoved())) Dismiss();
}

void ReapTipDlg::Listen(GsEleTimer* timer) {
    GsEleTimer* old = m_Listened.Get();
    // Keeps a repeated call for the same timer from adding the handlers a second time.
    if (old == timer) return;
    if (old) {
        old->OnTimerUpdate.Remove(this, &ReapTipDlg::OnTimerUpdate);
        old->OnPriceUpdate.Remove(this, &ReapTipDlg::OnPriceUpdate);
    }
    if (timer) {
        timer->OnTimerUpdate.Add(this, &ReapTipDlg::OnTimerUpdate);
        timer->OnPriceUpdate.Add(this, &ReapTipDlg::OnPriceUpdate);
    }
    m_Listened = timer;
}

void ReapTipDlg::OnTimerUpdate(const std::string& text) {
    if (Engine::Text* label = lblTimer.Get()) label->SetText(text);
}

void ReapTipDlg::OnPriceUpdate(int price) {
    if (Kelvo::TextEmoji* label = lblPrice.Get()) label->SetText(GTipReapReap::PriceText(price));
}

// The stored timer must also still be the crop's current one, so a press cannot speed up a timer
// the crop no longer uses.
bool ReapTipDlg::CropCools() const {
    const GsCropReap* crop = mReap.Get();
    return crop && !crop->IsRemoved() && crop->Status == GsCropReap::GsStatus::CoolDown && mTimer &&
           mTimer.Get() == crop->Timer();
}

void ReapTipDlg::OnBtnReap() {
    // Not during the exit animation: the crop would be paid for twice.
    if (!IsShowing()) return;
    // A crop that ripened or left while the dialog was open costs nothing: the press only closes.
    if (!CropCools()) {
        Dismiss();
        return;
    }
    Engine::Ref<GsEleTimer> timer = mTimer;
    timer->JudgeAction([this, timer] {
        Dismiss();
        // The timer is looked up again through its Ref, as it may be gone when the callback runs.
        if (GsEleTimer* t = timer.Get()) t->SpeedUp(-1);
    });
}

void ReapTipDlg::OnBtnClose() {
    if (IsShowing()) Dismiss();
}

} // namespace Tidewold
