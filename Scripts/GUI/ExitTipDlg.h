#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

#include <optional>
#include <string>

namespace Kelvo {
class UIButton;
}

namespace Tidewold {

// The back key's question before the game closes. "Exit" saves with upload and, once the save has
// answered and the dialog's exit animation is over, quits; every other way of closing it keeps
// playing.
class ExitTipDlg : public Kelvo::UIDialog {
public:
    Engine::Ref<Kelvo::UIButton> btnExit;
    Engine::Ref<Kelvo::UIButton> btnStay;

    // The save asked for by "Exit" has answered: the closing now under way ends the game.
    bool isExit = false;

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;
    void OnAnimExit(int complete) override;

    void OnBtnExit();
    // The answer of the exit's save, whatever it was: a player who wants to leave is let go.
    void OnRecordUpload(const std::optional<std::string>& error, const std::optional<std::string>& answer);

private:
    void OnBtnStay();
};

} // namespace Tidewold
