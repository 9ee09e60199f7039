#include "Scripts/Dialog/Market/MktMagnetDlg.h"

#include "Engine/UI/Graphic.h"
#include "Runtime/Extend/ExtVantle.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"

#include <fmt/format.h>

namespace Tidewold {

std::string MktMagnetDlg::PriceText() {
    return fmt::format("[{}]{}", GemIcon, Price);
}

void MktMagnetDlg::OnCreate(Kelvo::Activity* context) {
    UIDialog::OnCreate(context);
    if (Kelvo::UIButton* close = btnClose.Get()) close->OnClick.Add(this, &MktMagnetDlg::OnBtnClose);
    // Nothing to buy with until the shop pays.
    if (Kelvo::UIButton* gem = btnGem.Get()) gem->SetInteractable(false);
}

void MktMagnetDlg::OnShown() {
    if (Kelvo::TextEmoji* price = lblPrice.Get()) price->SetText(PriceText());
    // Grey, and no tap reaches it; after the price, whose icon is an image of its own.
    if (Kelvo::UIButton* gem = btnGem.Get())
        for (Engine::Graphic* g : gem->GetObject()->GetComponentsInChildren<Engine::Graphic>(true))
            Kelvo::ExtVantle::SetDisabled(g, true);
}

void MktMagnetDlg::OnBtnClose() {
    Dismiss();
}

} // namespace Tidewold
