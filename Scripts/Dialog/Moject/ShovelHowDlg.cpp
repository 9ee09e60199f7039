/*
 * Closes on its one button and turns on canceledOnOutside once the base OnCreate has run.
 */
#include "Scripts/Dialog/Moject/ShovelHowDlg.h"

#include "Runtime/UI/UIButton.h"

namespace Tidewold {

void ShovelHowDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    canceledOnOutside = true;
    if (Kelvo::UIButton* ok = btnOk.Get()) ok->OnClick.Add([this] { Dismiss(); });
}

} // namespace Tidewold
