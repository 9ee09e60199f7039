/*
 * Shows the name of a finished task. SetData only keeps the pointer and OnShown turns it into the
 * title, so the task must be set before the show and its row must outlive the dialog.
 */
#include "Scripts/Dialog/Task/TaskCompleteDlg.h"

#include "Design/DataXls/DTaskItem.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIButton.h"

#include <exception>

namespace Tidewold {

TaskCompleteDlg* TaskCompleteDlg::SetData(const DTaskItem* task) {
    if (!task) Engine::Log::Error("TaskCompleteDlg.SetData: no task");
    m_Task = task;
    return this;
}

void TaskCompleteDlg::OnCreate(Kelvo::Activity* context) {
    UIActionDialog::OnCreate(context);
    if (Kelvo::UIButton* ok = btnOk.Get()) ok->OnClick.Add(this, &TaskCompleteDlg::OnBtnOk);
}

void TaskCompleteDlg::OnShown() {
    UIActionDialog::OnShown();
    Engine::Text* title = lblTitle.Get();
    if (!title) return;
    // Stays empty without a task or a name, which clears an earlier title.
    std::string text;
    if (m_Task) {
        try {
            text = ResFunc::Ins().TaskName(*m_Task);
        } catch (const std::exception& e) {
            Engine::Log::Error("TaskCompleteDlg {}: no title: {}", m_Task->id, e.what());
        }
    }
    title->SetText(text);
}

void TaskCompleteDlg::OnBtnOk() {
    // A second tap during the closing stops here, so Dismiss runs once.
    if (CloseFlag) return;
    CloseFlag = true;
    Dismiss();
}

} // namespace Tidewold
