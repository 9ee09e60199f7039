/*
 * Builds the job timer dialog and registers its builder. The builder resizes the frame's panel,
 * adds the dialog script to the root, and then makes the labels and buttons from top to bottom,
 * storing those the script changes or listens to in its fields. Only the close button gets its
 * click handler here; the price, advert and stop buttons are just handed to the script.
 */
#include "Content/Moject/TimerDlgTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/Market/MarketTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Dialog/Moject/GBuildTimerDlg.h"

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Picture;
using Framework::Label;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

void BuildGBuildTimerDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    // The child "Panel" is made by BuildDialogFrame, so that call must stay ahead of this lookup.
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({580, 560});
    panel->AddComponent<Engine::Image>()->SetSpriteName(Market::kSpritePanel);

    auto* dlg = o.AddComponent<Tidewold::GBuildTimerDlg>();
    dlg->canceledOnOutside = true;
    dlg->imgIcon = Picture("Icon", panel, "", {130, 130}, {0, 170});
    dlg->lblName = Label("Name", panel, {480, 50}, {0, 80}, 34, kInk);
    dlg->lblTimer = Label("Timer", panel, {480, 90}, {0, 10}, 72, kInk);

    Kelvo::UIButton* buy = Framework::SpriteButton("BtnPrice", panel, kBtnPrice, {230, 90}, {-130, -110});
    // The price is a TextEmoji and not a plain text, so that a picture such as the gem can stand
    // in the line with the number. Button and dialog share this one label.
    auto* price =
        Label<Kelvo::TextEmoji>("Price", buy->GetObject(), {210, 80}, {0, 0}, 38, Engine::Color::White());
    buy->label = price;
    dlg->btnPrice = buy;
    dlg->lblPrice = price;

    // Children by index: the icon, then the finishing and the shortening caption.
    Kelvo::UIButton* video = Framework::SpriteButton("BtnVideo", panel, kBtnVideo, {230, 90}, {130, -110});
    Picture("Icon", video->GetObject(), kDlgVideo, {54, 54}, {-68, 0});
    Framework::Word(
        Label("Finish", video->GetObject(), {140, 60}, {28, 0}, 30, Engine::Color::White())->GetObject(),
        Kelvo::LocalR::WordT::Finish);
    // This caption has the same size and place as "Finish", so the two are alternatives and would
    // cover each other if shown together. Its text is made once from VideoSkip and follows that
    // constant.
    Label("Skip", video->GetObject(), {140, 60}, {28, 0}, 30, Engine::Color::White())
        ->SetText("-" + Kelvo::ExtSysBaseType::TimerToHHMMSS(Tidewold::GBuildTimerDlg::VideoSkip, false));
    dlg->btnVideo = video;

    Kelvo::UIButton* stop = Framework::SpriteButton("BtnStop", panel, kBtnStop, {200, 70}, {0, -215});
    Picture("Icon", stop->GetObject(), kDlgStop, {40, 40}, {-56, 0});
    Framework::Word(
        Label("Word", stop->GetObject(), {120, 56}, {20, 0}, 30, Engine::Color::White())->GetObject(),
        Kelvo::LocalR::WordT::Stop);
    dlg->btnStop = stop;

    // The panel reaches 290 to the right and 280 up from its centre. A button of 72 at 260, 250
    // ends at 296 and 286, so it juts 6 units over the corner.
    Kelvo::UIButton* close = Framework::SpriteButton("BtnClose", panel, Market::kSpriteClose, {72, 72}, {260, 250});
    Label("Cross", close->GetObject(), {72, 72}, {0, 0}, 40, Engine::Color::White())->SetText("✕");
    close->OnClick.Add(dlg, [dlg] {
        // A tap that comes while the dialog is not showing is dropped, so Dismiss is not called
        // again for a dialog that is already gone.
        if (dlg->IsShowing()) dlg->Dismiss();
    });
}

} // namespace

void RegisterTimerDlgTemplates() {
    Engine::Templates::Register(kGBuildTimerDlg, BuildGBuildTimerDlg);
}

} // namespace Content::Moject
