#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Interact/UIActionDialog.h"

namespace Engine {
class Text;
}
namespace Kelvo {
class UIButton;
}

namespace Tidewold {

struct DTaskItem;

// The task-complete dialog, run from the pop-up queue. So far it names the finished task and its
// button only closes it; paying the task comes with the quests.
class TaskCompleteDlg : public UIActionDialog {
public:
    Engine::Ref<Engine::Text> lblTitle;
    Engine::Ref<Kelvo::UIButton> btnOk;

    // The task shown from the next show on.
    TaskCompleteDlg* SetData(const DTaskItem* task);
    const DTaskItem* Task() const { return m_Task; }

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;

private:
    void OnBtnOk();

    const DTaskItem* m_Task = nullptr;
};

} // namespace Tidewold
