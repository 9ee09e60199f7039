#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kelvo {
class TextEmoji;
class UIButton;
} // namespace Kelvo

namespace Tidewold {

class GsCropReap;
class GsEleTimer;

// The crop speed-up dialog: a cooling crop, the time until it is ripe, and the button that pays its
// gem price and makes it ripe now.
class ReapTipDlg : public Kelvo::UIDialog {
public:
    Engine::Ref<GsCropReap> mReap;
    Engine::Ref<GsEleTimer> mTimer;
    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Kelvo::TextEmoji> lblPrice;
    // The crop's picture and the buttons.
    Engine::Ref<Engine::Image> imgIcon;
    Engine::Ref<Kelvo::UIButton> btnReap;
    Engine::Ref<Kelvo::UIButton> btnClose;

    using Kelvo::UIDialog::Show;
    // Opens the scene's dialog for this crop; none when the scene has none.
    static ReapTipDlg* Show(GsCropReap* crop);

    void OnCreate(Kelvo::Activity* context) override;

    void OnBtnReap();
    void OnBtnClose();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnTimerUpdate(const std::string& text);
    void OnPriceUpdate(int price);
    // Follows the price and time of `timer` (none: of nothing).
    void Listen(GsEleTimer* timer);
    // The crop still stands on the board, cooling down.
    bool CropCools() const;

    Engine::Ref<GsEleTimer> m_Listened;
};

} // namespace Tidewold
