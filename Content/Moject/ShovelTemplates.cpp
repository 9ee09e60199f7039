/*
 * Builds the two shovel dialogs as object trees and registers a builder under each dialog's name.
 * Both builders start with Panel, which gives them the framed and resized panel, then hang
 * picture, text and buttons on it. The parts a dialog's script works with are stored in its fields
 * as they are made. No click handler is added here; the scripts get the buttons through those
 * fields.
 */
#include "Content/Moject/ShovelTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/GUI/ExitTemplates.h"
#include "Content/Market/MarketTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Dialog/Moject/ShovelHowDlg.h"
#include "Scripts/Dialog/Moject/ShovelSureDlg.h"

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Label;
using Framework::Picture;
using Framework::Word;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

// BuildDialogFrame has to run first, because it makes the child "Panel" that is then looked up by
// name. The size replaces whatever the frame gave the panel, so each dialog chooses its own.
Engine::SceneObject* Panel(Engine::SceneObject& o, Engine::Vector2 size) {
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta(size);
    panel->AddComponent<Engine::Image>()->SetSpriteName(Market::kSpritePanel);
    return panel;
}

// The plate is both the button's picture and its TargetGraphic. The label is a child of 200 by 80
// on a plate of 220 by 90, which leaves 10 units free at the sides and 5 above and below.
Kelvo::UIButton* Button(const char* name, Engine::SceneObject* parent, const char* sprite, const char* word,
                        Engine::Vector2 at) {
    auto* o = Child(name, parent, {220, 90}, at);
    auto* plate = o->AddComponent<Engine::Image>();
    plate->SetSpriteName(sprite);
    auto* button = o->AddComponent<Kelvo::UIButton>();
    button->TargetGraphic = plate;
    auto* label = Child("Label", o, {200, 80}, {0, 0});
    button->label = Label(label, 38, Engine::Color::White());
    Word(label, word);
    return button;
}

void Text(Engine::SceneObject* panel, const char* word, Engine::Vector2 at) {
    auto* text = Child("Text", panel, {480, 100}, at);
    Label(text, 32, kInk);
    Word(text, word);
}

void BuildShovelSureDlg(Engine::SceneObject& o) {
    Engine::SceneObject* panel = Panel(o, {560, 480});
    auto* dlg = o.AddComponent<Tidewold::ShovelSureDlg>();
    // The item's own picture is set when the dialog shows.
    dlg->m_Icon = Picture("Icon", panel, "", {160, 160}, {0, 110});
    Text(panel, Kelvo::LocalR::UIT::ShovelSureText, {0, -20});
    // The buttons are 220 wide and stand at -125 and 125, so a gap of 30 units is left between
    // them; a wider button needs new positions.
    dlg->btnYes = Button("BtnYes", panel, GUI::kSpriteBtnExit, Kelvo::LocalR::WordT::Remove, {-125, -160});
    dlg->btnNo = Button("BtnNo", panel, GUI::kSpriteBtnStay, Kelvo::LocalR::UIT::ShovelKeep, {125, -160});
}

void BuildShovelHowDlg(Engine::SceneObject& o) {
    Engine::SceneObject* panel = Panel(o, {560, 440});
    // The shovel's picture is fixed, so the image is not kept in a field as the other dialog's
    // icon is.
    Picture("Icon", panel, kIconShovel, {120, 120}, {0, 110});
    Text(panel, Kelvo::LocalR::UIT::ShovelHowText, {0, -10});
    o.AddComponent<Tidewold::ShovelHowDlg>()->btnOk =
        Button("BtnOk", panel, Market::kSpriteBuy, Kelvo::LocalR::WordT::Ok, {0, -140});
}

} // namespace

void RegisterShovelTemplates() {
    Engine::Templates::Register(kShovelSureDlg, BuildShovelSureDlg);
    Engine::Templates::Register(kShovelHowDlg, BuildShovelHowDlg);
}

} // namespace Content::Moject
