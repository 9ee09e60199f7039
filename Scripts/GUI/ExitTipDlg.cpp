#include "Scripts/GUI/ExitTipDlg.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Game/Archive/MonoArchive.h"

namespace Tidewold {

void ExitTipDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    canceledOnOutside = true;
    if (Kelvo::UIButton* exit = btnExit.Get()) exit->OnClick.Add(this, &ExitTipDlg::OnBtnExit);
    if (Kelvo::UIButton* stay = btnStay.Get()) stay->OnClick.Add(this, &ExitTipDlg::OnBtnStay);
}

void ExitTipDlg::OnShown() {
    // Shown again while an earlier exit was closing it: that exit is called off.
    isExit = false;
}

void ExitTipDlg::OnBtnExit() {
    MonoArchive* archive = MonoArchive::Ins.Get();
    if (!archive) {
        // Without the scheduler there is nothing to wait for, and the player still wants to leave.
        Engine::Log::Error("ExitTipDlg: the scene has no save scheduler; quitting without a save");
        OnRecordUpload(std::nullopt, std::nullopt);
        return;
    }
    archive->SaveData(true, [self = Engine::Ref<ExitTipDlg>(this)](const auto& error, const auto& answer) {
        if (ExitTipDlg* dlg = self.Get()) dlg->OnRecordUpload(error, answer);
    });
}

void ExitTipDlg::OnRecordUpload(const std::optional<std::string>& error, const std::optional<std::string>&) {
    if (error) Engine::Log::Error("ExitTipDlg: the exit's upload failed: {}", *error);
    isExit = true;
    Dismiss();
}

void ExitTipDlg::OnAnimExit(int complete) {
    UIDialog::OnAnimExit(complete);
    if (complete == 1 && isExit && !IsShowing()) Engine::Application::Quit();
}

void ExitTipDlg::OnBtnStay() {
    Dismiss();
}

} // namespace Tidewold
