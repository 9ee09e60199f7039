#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

namespace Kelvo {
class UIButton;
}

namespace Tidewold {

// How the shovel is used; its one button closes it.
class ShovelHowDlg : public Kelvo::UIDialog {
public:
    Engine::Ref<Kelvo::UIButton> btnOk;

    void OnCreate(Kelvo::Activity* context) override;
};

} // namespace Tidewold
