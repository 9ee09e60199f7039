#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

namespace Kelvo {
class UIButton;
}

namespace Tidewold {

// A castle speed-up dialog kept for its layout: its buttons do nothing and nothing opens it.
class CastleSpeedDlg : public Kelvo::UIDialog {
public:
    Engine::Ref<Kelvo::UIButton> btnSkip;
    Engine::Ref<Kelvo::UIButton> btnSure;

    void OnCreate(Kelvo::Activity* context) override;
    void OnBtnSkip() {}
    void OnBtnSure() {}
};

} // namespace Tidewold
