/*
 * Builds the dialog that shows a crop's time until ripe, with a price button and a close button.
 * It starts from the common dialog frame, fills that frame's panel, and stores the parts that
 * change or take taps in the dialog component's fields.
 */
#include "Content/Moject/ReapTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/Market/MarketTemplates.h"
#include "Content/Moject/TimerDlgTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Dialog/Moject/ReapTipDlg.h"

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Label;
using Framework::Picture;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

void BuildReapTipDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    // The frame makes this panel, so it has to be built before the lookup.
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({540, 480});
    panel->AddComponent<Engine::Image>()->SetSpriteName(Market::kSpritePanel);

    auto* dlg = o.AddComponent<Tidewold::ReapTipDlg>();
    dlg->canceledOnOutside = true;
    // The crop's own picture is set when the dialog opens.
    dlg->imgIcon = Picture("Icon", panel, "", {150, 150}, {0, 110});
    // "Ripe in" and the time left on one line.
    auto* caption = Child("RipeIn", panel, {240, 60}, {-115, -10});
    // The caption (-235 to 5) is aligned right and the timer (15 to 175) left, so the two texts
    // meet at the same gap whatever their length.
    Label(caption, 40, kInk, Engine::TextAnchor::MiddleRight);
    Framework::Word(caption, Kelvo::LocalR::WordT::RipeIn);
    auto* timer = Child("Timer", panel, {160, 60}, {95, -10});
    dlg->lblTimer = Label(timer, 40, kInk, Engine::TextAnchor::MiddleLeft);

    Kelvo::UIButton* reap = Framework::SpriteButton("BtnReap", panel, kBtnPrice, {240, 90}, {0, -130});
    auto* price =
        Label<Kelvo::TextEmoji>("Price", reap->GetObject(), {220, 80}, {0, 0}, 38, Engine::Color::White());
    // One text serves as both the button's label and the dialog's price, so a change through
    // either field shows on the button.
    reap->label = price;
    dlg->btnReap = reap;
    dlg->lblPrice = price;

    // Centred at (240, 210) on the 540 by 480 panel, the 72 wide button reaches 6 units past the
    // top right corner.
    Kelvo::UIButton* close = Framework::SpriteButton("BtnClose", panel, Market::kSpriteClose, {72, 72}, {240, 210});
    Label("Cross", close->GetObject(), {72, 72}, {0, 0}, 40, Engine::Color::White())->SetText("✕");
    dlg->btnClose = close;
}

} // namespace

void RegisterReapTemplates() {
    Engine::Templates::Register(kReapTipDlg, BuildReapTipDlg);
}

} // namespace Content::Moject
