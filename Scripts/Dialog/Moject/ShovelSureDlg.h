#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

namespace Engine {
class Image;
}
namespace Kelvo {
class UIButton;
}

namespace Tidewold {

class Goods;

// The shovel's question before an item goes: its picture, "Remove" and "Keep". Remove takes the
// item off the board through its own leaving step, once.
class ShovelSureDlg : public Kelvo::UIDialog {
public:
    Engine::Ref<Goods> m_Goods;
    Engine::Ref<Engine::Image> m_Icon;
    Engine::Ref<Kelvo::UIButton> btnYes;
    Engine::Ref<Kelvo::UIButton> btnNo;

    // Asks about this item; the scene's dialog, or none when the scene has none.
    static ShovelSureDlg* SetData(Goods* item);

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;

    void OnBtnYes();
    void OnBtnNo();
};

} // namespace Tidewold
