/*
 * Completes a queued dialog's entry when it is dismissed, unless a dismiss listener was set
 * beforehand, and resets the click and reward flags at each showing.
 */
#include "Scripts/Game/Interact/UIActionDialog.h"

namespace Tidewold {

void UIActionDialog::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (OnDismiss) return;
    SetOnDismissListener([this] {
        if (emAction) emAction->isComplete = true;
    });
}

void UIActionDialog::OnShown() {
    UIDialog::OnShown();
    CloseFlag = false;
    isRewarded = false;
}

} // namespace Tidewold
