#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/View/UIDialog.h"

#include <string>

namespace Kelvo {
class TextEmoji;
class UIButton;
} // namespace Kelvo

namespace Tidewold {

// The magnet shop: 900 s of magnet time for gems. Paying, and the advertisement offer, come with the
// shop; until then the buy button is drawn grey and takes no tap.
class MktMagnetDlg : public Kelvo::UIDialog {
public:
    // Gems for one offer.
    static constexpr int Price = 38;
    // The inline icon of the gem currency in emoji texts.
    static constexpr int GemIcon = 2;

    // The price on the buy button: the gem icon and the price.
    Engine::Ref<Kelvo::TextEmoji> lblPrice;
    Engine::Ref<Kelvo::UIButton> btnGem;
    Engine::Ref<Kelvo::UIButton> btnClose;

    // "[2]38".
    static std::string PriceText();

    void OnCreate(Kelvo::Activity* context) override;
    void OnShown() override;

private:
    void OnBtnClose();
};

} // namespace Tidewold
