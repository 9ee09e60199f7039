/*
 * Builds the box dialog and registers it under its key. The common frame comes first, then the
 * panel is filled from top to bottom with the box picture, title, goods grid and open button, plus
 * a close button in the corner. The script on the root receives the picture, the list and both
 * buttons; the pictures of the box and of the cell template stay without a sprite until run time.
 */
#include "Content/Moject/BoxTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/Market/MarketTemplates.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Dialog/Moject/BoxOpenDlg.h"

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Label;
using Framework::Picture;
using Framework::Word;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);
// A cell is a plain square a shade darker than the panel.
const Engine::Color kCellPlate = Engine::Color::FromBytes(0xf0, 0xd6, 0xa8);
constexpr Engine::Vector2 kCell{100, 100};
// With this gap the list is 5 * 100 + 4 * 14 = 556 wide and 2 * 100 + 14 = 214 high, which leaves
// 32 units on either side of the 620 wide panel.
constexpr float kGap = 14;
// Five cells a row; the rows wrap below.
constexpr Engine::Vector2 kList{5 * kCell.x + 4 * kGap, 2 * kCell.y + kGap};

// The plate is both the visible picture and the button's target graphic, so the button's state
// changes show on it.
Kelvo::UIButton* Button(const char* name, Engine::SceneObject* parent, const char* sprite, Engine::Vector2 size,
                        Engine::Vector2 at) {
    auto* o = Child(name, parent, size, at);
    auto* plate = o->AddComponent<Engine::Image>();
    plate->SetSpriteName(sprite);
    auto* button = o->AddComponent<Kelvo::UIButton>();
    button->TargetGraphic = plate;
    return button;
}

void BuildBoxOpenDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({620, 700});
    panel->AddComponent<Engine::Image>()->SetSpriteName(Market::kSpritePanel);

    auto* dlg = o.AddComponent<Tidewold::BoxOpenDlg>();
    dlg->canceledOnOutside = true;
    // The box's own picture is set when the dialog shows.
    dlg->icon = Picture("Icon", panel, "", {210, 210}, {0, 205});
    // Keeps the picture's proportions inside the 210 square, since boxes may come with sprites of
    // other shapes.
    dlg->icon->PreserveAspect = true;
    Word(Label(Child("Title", panel, {540, 60}, {0, 65}), 38, kInk)->GetObject(), Kelvo::LocalR::UIT::BoxOpenTitle);

    // Centred at -85, the list runs from 22 down to -192, between the title's lower edge at 35 and
    // the open button's top at -234. A third row would need 114 more units and run into the
    // button.
    Engine::SceneObject* list = Child("List", panel, kList, {0, -85});
    auto* grid = list->AddComponent<Engine::GridLayoutGroup>();
    // The grid sizes and places the list's children itself, so a cell's size is governed by this
    // value.
    grid->CellSize = kCell;
    grid->Spacing = {kGap, kGap};
    grid->ChildAlignment = Engine::TextAnchor::UpperCenter;
    dlg->listView = list;
    // The cell template: a plate with the goods picture, copied once per possible goods.
    Engine::SceneObject* cell = Child("Cell", list, kCell, {0, 0});
    auto* plate = cell->AddComponent<Engine::Image>();
    plate->SetColor(kCellPlate);
    plate->RaycastTarget = false;
    Picture("Icon", cell, "", {80, 80}, {0, 0})->PreserveAspect = true;

    Kelvo::UIButton* open = Button("BtnOpen", panel, Market::kSpriteBuy, {260, 92}, {0, -280});
    auto* word = Child("Label", open->GetObject(), {240, 80}, {0, 0});
    // Label styles the text on the child made above and returns it; Word then gives that same
    // child its wording.
    open->label = Label(word, 40, Engine::Color::White());
    Word(word, Kelvo::LocalR::WordT::Open);
    dlg->btnOpen = open;

    Kelvo::UIButton* close = Button("BtnClose", panel, Market::kSpriteClose, {72, 72}, {280, 320});
    Label("Cross", close->GetObject(), {72, 72}, {0, 0}, 40, Engine::Color::White())->SetText("✕");
    dlg->btnClose = close;
}

} // namespace

void RegisterBoxTemplates() {
    Engine::Templates::Register(kBoxOpenDlg, BuildBoxOpenDlg);
}

} // namespace Content::Moject
