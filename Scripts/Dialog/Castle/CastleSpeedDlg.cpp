/*
 * Connects the two buttons to their handlers once the base dialog is created; a button left
 * unbound is skipped.
 */
#include "Scripts/Dialog/Castle/CastleSpeedDlg.h"

#include "Runtime/UI/UIButton.h"

namespace Tidewold {

void CastleSpeedDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* b = btnSkip.Get()) b->OnClick.Add(this, &CastleSpeedDlg::OnBtnSkip);
    if (Kelvo::UIButton* b = btnSure.Get()) b->OnClick.Add(this, &CastleSpeedDlg::OnBtnSure);
}

} // namespace Tidewold
