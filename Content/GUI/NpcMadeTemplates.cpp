/*
 * Builds the order dialog and, separately, the HUD button for orders. The dialog is a registered
 * template: its builder lays out all parts for every state of an order at once and stores pointers
 * to them in the dialog component, which can then fill and switch them. The HUD button is built
 * directly under the given object, and its tap goes to the component on the same object.
 */
#include "Content/GUI/NpcMadeTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/Market/MarketTemplates.h"
#include "Content/Moject/TimerDlgTemplates.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Dialog/NpcMade/NpcMadeDlg.h"
#include "Scripts/GUI/GWoldUINpcMade.h"

#include <string>

namespace Content::GUI {

namespace {

using Framework::Child;
using Framework::Label;
using Framework::Picture;
using Framework::Word;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);
// A material row is a plain band a shade darker than the panel.
const Engine::Color kRowPlate = Engine::Color::FromBytes(0xf0, 0xd6, 0xa8);
// Number of material rows built, and so the size of topMats. The row spacing below is fitted to
// three rows above the timer.
constexpr int kMatSlots = 3;

// Both buttons made here get the same size and place, which the price button repeats by hand; a
// change to one must be made to the other.
Kelvo::UIButton* WordButton(const char* name, Engine::SceneObject* parent, const char* sprite, const char* word) {
    Kelvo::UIButton* button = Framework::SpriteButton(name, parent, sprite, {260, 92}, {0, -265});
    auto* o = Child("Label", button->GetObject(), {240, 80}, {0, 0});
    button->label = Label(o, 40, Engine::Color::White());
    Word(o, word);
    return button;
}

void BuildNpcMadeDlg(Engine::SceneObject& o) {
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({600, 720});
    panel->AddComponent<Engine::Image>()->SetSpriteName(Market::kSpritePanel);

    auto* dlg = o.AddComponent<Tidewold::NpcMadeDlg>();
    dlg->canceledOnOutside = true;
    // The maker, the arrow of the order and its product; the pictures are set when an order shows.
    dlg->topRole = Picture("Role", panel, "", {160, 160}, {-150, 215});
    // Pictures that are not square are fitted into the square box instead of being stretched.
    dlg->topRole->PreserveAspect = true;
    Label("Arrow", panel, {80, 80}, {0, 215}, 48, kInk)->SetText("➜");
    dlg->topIcon = Picture("Product", panel, "", {150, 150}, {150, 215});
    dlg->topIcon->PreserveAspect = true;
    // A child of the product picture, so it moves and hides with it. Centred at 60, 60 on a
    // picture reaching 75 from its centre, it overhangs the top right corner by 15.
    dlg->topBadge = Picture("Badge", dlg->topIcon->GetObject(), "", {60, 60}, {60, 60});

    for (int i = 0; i < kMatSlots; ++i) {
        // Rows are centred at 70, -26 and -122. At a height of 84 and a step of 96, 12 units stay
        // free between them, and the last ends at -164, just under the timer's top edge at -153.
        auto* row = Child(("Mat" + std::to_string(i)).c_str(), panel, {420, 84}, {0, 70.f - 96.f * i});
        auto* plate = row->AddComponent<Engine::Image>();
        plate->SetColor(kRowPlate);
        plate->RaycastTarget = false;
        Tidewold::NpcMadeDlg::MatSlot slot;
        slot.root = row;
        slot.icon = Picture("Icon", row, "", {68, 68}, {-150, 0});
        slot.icon->PreserveAspect = true;
        slot.label = Label("Count", row, {260, 72}, {50, 0}, 40, kInk);
        // Rows are appended in order, so index i in topMats is the row named "Mat" plus i.
        dlg->topMats.push_back(slot);
    }

    auto* timer = Child("Timer", panel, {300, 64}, {0, -185});
    Picture("Clock", timer, kSpriteClock, {52, 52}, {-80, 0});
    // The field holds the parent of both clock and time, so switching this one object shows or
    // hides the pair; lblTimer below changes only the text.
    dlg->topTimer = timer;
    dlg->lblTimer = Label("Time", timer, {180, 64}, {30, 0}, 40, kInk);

    // Lies over the first material row, which spans 28 to 112 while this spans 0 to 80, so the two
    // are meant for different states.
    auto* none = Label("NoOrder", panel, {520, 80}, {0, 40}, 44, kInk);
    Word(none->GetObject(), Kelvo::LocalR::UIT::NpcNoOrder);
    dlg->tipNoOrder = none->GetObject();

    // This button, the price button and the claim button share one rectangle. If several are
    // active together, the one built last covers the others and takes the tap.
    dlg->btnMade = WordButton("BtnMade", panel, Market::kSpriteBuy, Kelvo::LocalR::WordT::Make);
    Kelvo::UIButton* speed = Framework::SpriteButton("BtnSpeed", panel, Moject::kBtnPrice, {260, 92}, {0, -265});
    // Uses the rich-text kind of label. The same text serves as the button's label and as
    // lblSpeed, so a new price set through either is seen by both.
    auto* price =
        Label<Kelvo::TextEmoji>("Price", speed->GetObject(), {240, 80}, {0, 0}, 38, Engine::Color::White());
    speed->label = price;
    dlg->btnMadding = speed;
    dlg->lblSpeed = price;
    dlg->btnRwd = WordButton("BtnRwd", panel, Market::kSpriteBuy, Kelvo::LocalR::WordT::Claim);

    // Reaches 6 units past the panel's right and top edges: 270 + 36 against 300, and 330 + 36
    // against 360.
    Kelvo::UIButton* close = Framework::SpriteButton("BtnClose", panel, Market::kSpriteClose, {72, 72}, {270, 330});
    Label("Cross", close->GetObject(), {72, 72}, {0, 0}, 40, Engine::Color::White())->SetText("✕");
    dlg->btnClose = close;
}

} // namespace

// Returns the component so that the caller can keep hold of it; the object itself hangs under the
// HUD.
Tidewold::GWoldUINpcMade* BuildNpcMadeButton(Engine::SceneObject* hud) {
    constexpr Engine::Vector2 size{132, 132};
    auto* o = Engine::SceneObject::Create<Engine::RectTransform>("GWoldUINpcMade", hud);
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({0, 0});
    // Centred on its own position: the products land on the middle of the button.
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    // Because the pivot is the centre, half the size is added to the margins: 20 + 66 = 86 and 28
    // + 66 = 94. The button's edges thus stand 20 from the left and 28 from the bottom.
    rt->SetAnchoredPosition({20 + size.x * 0.5f, 28 + size.y * 0.5f});

    auto* plate = o->AddComponent<Engine::Image>();
    plate->SetSpriteName(kSpriteHudButton);
    auto* button = o->AddComponent<Kelvo::UIButton>();
    button->TargetGraphic = plate;
    Framework::Picture("Icon", o, kSpriteHudOrders, {96, 96}, {0, 4});

    // The badge of the most urgent order, its picture two levels down; hidden until an order needs
    // the player.
    Engine::SceneObject* badge = Framework::Child("Badge", o, {56, 56}, {46, 46});
    // The extra "Pop" level gives the picture a parent of its own, apart from the badge object
    // that is switched on and off.
    Framework::Picture("Icon", Framework::Child("Pop", badge, {56, 56}, {0, 0}), "", {56, 56}, {0, 0});
    badge->SetActive(false);

    auto* orders = o->AddComponent<Tidewold::GWoldUINpcMade>();
    orders->icoBadge = badge->GetTransform();
    Engine::Ref<Tidewold::GWoldUINpcMade> ref(orders);
    // The handler keeps a Ref and tests it on each tap instead of holding the raw pointer, so a
    // tap after the component is gone does nothing.
    button->OnClick.Add([ref] {
        if (ref) ref->OnTapNpcMade();
    });
    return orders;
}

void RegisterNpcMadeTemplates() {
    Engine::Templates::Register(kNpcMadeDlg, BuildNpcMadeDlg);
}

} // namespace Content::GUI
