/*
 * Builds the exit question on the common dialog frame: a panel with a localized title and text,
 * and two buttons side by side. The dialog component is added after the panel is filled and
 * receives both buttons through its fields, which is how it reaches them.
 */
#include "Content/GUI/ExitTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/Market/MarketTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextLocalize.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/GUI/ExitTipDlg.h"

namespace Content::GUI {

namespace {

using Framework::Child;
using Framework::Label;
using Framework::Word;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

// The text and its localizer sit on the same child, and the button also gets the text as its
// label. The label lets taps through to the button's image.
Kelvo::UIButton* Button(const char* name, Engine::SceneObject* parent, const char* sprite, const char* word,
                        Engine::Vector2 at) {
    auto* o = Child(name, parent, {220, 90}, at);
    o->AddComponent<Engine::Image>()->SetSpriteName(sprite);
    auto* button = o->AddComponent<Kelvo::UIButton>();
    auto* label = Child("Label", o, {200, 80}, {0, 0});
    button->label = Label(label, 38, Engine::Color::White());
    Word(label, word);
    return button;
}

void BuildExitTipDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    // The frame must be built first, since it creates this child; the result is used without a
    // null check.
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({560, 400});
    panel->AddComponent<Engine::Image>()->SetSpriteName(Market::kSpritePanel);

    auto* title = Child("Title", panel, {480, 70}, {0, 130});
    Label(title, 42, kInk);
    Word(title, Kelvo::LocalR::UIT::ExitTipTitle);
    auto* text = Child("Text", panel, {480, 110}, {0, 20});
    Label(text, 32, kInk);
    Word(text, Kelvo::LocalR::UIT::ExitTipText);

    auto* dlg = o.AddComponent<Tidewold::ExitTipDlg>();
    // Each button is 220 wide, so centres at -125 and 125 leave a gap of 30 between them and 45 to
    // each edge of the 560 wide panel.
    dlg->btnExit = Button("BtnExit", panel, kSpriteBtnExit, Kelvo::LocalR::UIT::ExitTipExit, {-125, -120});
    dlg->btnStay = Button("BtnStay", panel, kSpriteBtnStay, Kelvo::LocalR::UIT::ExitTipStay, {125, -120});
}

} // namespace

void RegisterExitTemplates() {
    Engine::Templates::Register(kExitTipDlg, BuildExitTipDlg);
}

} // namespace Content::GUI
