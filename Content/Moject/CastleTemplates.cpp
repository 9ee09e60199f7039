/*
 * Builds three castle dialogs and two world-space tips over the map and registers them all. The
 * tips start from WorldCanvas, which decides the layer and whether touches are received; the
 * dialogs start from DialogPanel, which lays the frame and returns the dressed panel. Every
 * builder then puts its script on the root and stores the parts that change in the script's
 * fields. List fields are filled in loop order, so an index in them stands for a place on the
 * panel.
 */
#include "Content/Moject/CastleTemplates.h"

#include "Content/Framework/FrameworkTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Content/Market/MarketTemplates.h"
#include "Content/Moject/TimerDlgTemplates.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Scripts/Dialog/Castle/CastleGADlg.h"
#include "Scripts/Dialog/Castle/CastleSpeedDlg.h"
#include "Scripts/Dialog/Castle/CastleTipDlg.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Game/Award/GTipRwdWorld.h"
#include "Scripts/Game/Tooltip/GTipHomeGA.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Pools/MonoR.h"

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Picture;
using Tidewold::MonoR;

// Canvas units to world units, as the other tips over items.
constexpr float kCanvasScale = 0.0062f;

// Makes the scaled canvas child that carries a tip's contents. At 0.0062 a 220 by 150 canvas comes
// to about 1.36 by 0.93 world units. OverrideSorting makes the canvas use its own layer and order
// and not those of a parent canvas.
Engine::SceneObject* WorldCanvas(Engine::SceneObject& root, Engine::Vector2 size, bool taps,
                                 int layer = Engine::SortingLayer::Goods) {
    auto* o = Child("Canvas", &root, size, {0, 0});
    o->GetTransform()->SetLocalScale({kCanvasScale, kCanvasScale, 1});
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas->SetSortingLayerID(layer);
    canvas->OverrideSorting = true;
    // Without a raycaster the canvas's graphics receive no touches, so a tip that only shows
    // something does not get in the way of the map.
    if (taps) o->AddComponent<Engine::GraphicRaycaster>();
    return o;
}

void BuildHomeGA(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipHomeGA>();
    // The script is added before the canvas because the fields and the button's handler below need
    // its pointer.
    Engine::SceneObject* canvas = WorldCanvas(o, {220, 150}, true);
    tip->m_Canvas = canvas->GetComponent<Engine::Canvas>();
    Picture("Panel", canvas, kHomeGAPanel, {210, 140}, {0, 0});
    auto* energy = Framework::Label<Kelvo::TextEmoji>("Energy", canvas, {190, 50}, {0, 34}, 34,
                                                     Engine::Color(0.16f, 0.18f, 0.22f, 1));
    tip->lblEnergy = energy;
    Kelvo::UIButton* button = Framework::SpriteButton("Produce", canvas, kHomeGAButton, {180, 60}, {0, -30});
    // The handler is bound to the script on this same root, so each tip built answers its own
    // button.
    button->OnClick.Add(tip, &Tidewold::GTipHomeGA::OnBtnGA);
    Engine::SceneObject* word = Child("Label", button->GetObject(), {170, 54}, {0, 0});
    Framework::Label(word, 28, Engine::Color::White());
    Framework::Word(word, Kelvo::LocalR::UIT::CastleProduce);
}

void BuildRwdGame(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipRwdWorld>();
    // The group sits on the root, above the canvas, giving the script one handle for amount and
    // icon together.
    tip->group = o.AddComponent<Engine::CanvasGroup>();
    // Above every item, the castle it rises from included.
    Engine::SceneObject* canvas = WorldCanvas(o, {200, 70}, false, Engine::SortingLayer::Hover);
    // The amount is 110 wide around -30 and ends at 25; the icon, 60 wide around 56, begins at 26.
    // A wider text box would run under the icon.
    tip->text = Framework::Label("Amount", canvas, {110, 60}, {-30, 0}, 40, Engine::Color::White());
    tip->icon = Picture("Icon", canvas, "", {60, 60}, {56, 0});
}

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);

// The frame has to be laid before the lookup, as it brings the "Panel" child. The caller gets the
// panel back to fill, while the dialog script belongs on the root.
Engine::SceneObject* DialogPanel(Engine::SceneObject& o, Engine::Vector2 size) {
    Framework::BuildDialogFrame(o);
    Engine::SceneObject* panel = o.FindChild("Panel");
    panel->GetTransformAs<Engine::RectTransform>()->SetSizeDelta(size);
    panel->AddComponent<Engine::Image>()->SetSpriteName(Market::kSpritePanel);
    return panel;
}

// The callers pass half the panel's size less 30: a 600 by 640 panel gives 270 and 290, a 640 by
// 460 one gives 290 and 200. A changed panel size needs a new position here.
Kelvo::UIButton* CloseButton(Engine::SceneObject* panel, Engine::Vector2 at) {
    Kelvo::UIButton* close = Framework::SpriteButton("BtnClose", panel, Market::kSpriteClose, {72, 72}, at);
    Framework::Label("Cross", close->GetObject(), {72, 72}, {0, 0}, 40, Engine::Color::White())->SetText("✕");
    return close;
}

void BuildCastleGADlg(Engine::SceneObject& o) {
    Engine::SceneObject* panel = DialogPanel(o, {600, 640});
    auto* dlg = o.AddComponent<Tidewold::CastleGADlg>();
    dlg->canceledOnOutside = true;
    dlg->lblTitle = Framework::Label("Title", panel, {460, 60}, {0, 270}, 40, kInk);
    dlg->imgIcon = Picture("Icon", panel, "", {150, 150}, {-170, 150});
    dlg->lblName = Framework::Label("Name", panel, {300, 50}, {70, 195}, 32, kInk);
    // Stars run to the right in steps of 50 from -30, so the third stands at -30 + 50 * 2 = 70.
    // The count comes from the dialog class, which keeps the list in step with it.
    for (int i = 0; i < Tidewold::CastleGADlg::StarCount; ++i)
        dlg->stars.emplace_back(Framework::Label("Star", panel, {50, 50}, {-30.f + 50.f * i, 140}, 36, kInk));
    Picture("ExpBack", panel, kHomeGAPanel, {300, 30}, {70, 90});
    // Smaller than its back by 2 units on each side, 296 by 26 in 300 by 30, which leaves a rim.
    // The Filled type lets the dialog show experience by changing the fill amount alone.
    Engine::Image* bar = Picture("ExpBar", panel, kHomeGAButton, {296, 26}, {70, 90});
    bar->Type = Engine::Image::ImageType::Filled;
    dlg->imgExp = bar;
    // Added after both bars at the same place, so that the figures lie over them.
    dlg->lblExp = Framework::Label("Exp", panel, {300, 30}, {70, 90}, 24, kInk);
    Engine::SceneObject* foodsWord = Child("FoodsWord", panel, {460, 40}, {0, 35});
    Framework::Label(foodsWord, 28, kInk);
    Framework::Word(foodsWord, Kelvo::LocalR::UIT::CastleFoods);
    // Cells are 80 wide in steps of 90, leaving gaps of 10. Six of them would stand evenly from
    // -225 to 225; a seventh would be centred at 315, beyond the panel's edge at 300.
    for (int i = 0; i < kCastleFoodCells; ++i) {
        Engine::SceneObject* cell = Child("Food", panel, {80, 110}, {-225.f + 90.f * i, -40});
        Tidewold::CastleGADlg::FoodCell food;
        // The root is kept beside the icon and the text, so that a whole cell can be handled as
        // one.
        food.root = cell;
        food.icon = Picture("Icon", cell, "", {70, 70}, {0, 15});
        food.exp = Framework::Label("Exp", cell, {80, 30}, {0, -40}, 24, kInk);
        dlg->foods.push_back(food);
    }
    Picture("Clock", panel, "tip_clock", {44, 44}, {-110, -150});
    dlg->lblTimer = Framework::Label("Timer", panel, {200, 50}, {20, -150}, 34, kInk);
    Kelvo::UIButton* buy = Framework::SpriteButton("BtnBuy", panel, kBtnPrice, {240, 90}, {0, -240});
    auto* price = Framework::Label<Kelvo::TextEmoji>("Price", buy->GetObject(), {220, 80}, {0, 0}, 38,
                                                     Engine::Color::White());
    // Button and dialog share this one text, so either pointer reaches the price shown.
    buy->label = price;
    dlg->btnBuy = buy;
    dlg->lblPrice = price;
    dlg->btnClose = CloseButton(panel, {270, 290});
}

void BuildCastleTipDlg(Engine::SceneObject& o) {
    Engine::SceneObject* panel = DialogPanel(o, {640, 460});
    auto* dlg = o.AddComponent<Tidewold::CastleTipDlg>();
    dlg->canceledOnOutside = true;
    dlg->lblTitle = Framework::Label("Title", panel, {500, 60}, {0, 180}, 40, kInk);
    dlg->iconHomeF2.emplace_back(Picture("Unit", panel, "", {110, 110}, {-230, 50}));
    Framework::Label("Arrow", panel, {40, 40}, {-160, 50}, 32, kInk)->SetText("→");
    // Slots fill two columns row by row: i % 2 picks the column and i / 2 the row. Slot 3 lands at
    // -110 + 75 = -35 across and 85 - 70 = 15 up. Two rows average to a height of 50, level with
    // the unit, the arrows and the castle.
    for (int i = 0; i < Tidewold::GsHomeCastle::SlotCount; ++i)
        dlg->iconHomeF1.emplace_back(
            Picture("Top", panel, "", {70, 70}, {-110.f + 75.f * (i % 2), 85.f - 70.f * (i / 2)}));
    Framework::Label("Arrow", panel, {40, 40}, {50, 50}, 32, kInk)->SetText("→");
    dlg->iconCastle = Picture("Castle", panel, "", {150, 150}, {170, 50});
    Engine::SceneObject* text = Child("Text", panel, {560, 80}, {0, -120});
    Framework::Label(text, 30, kInk);
    Framework::Word(text, Kelvo::LocalR::UIT::CastleTipText);
    dlg->btnClose = CloseButton(panel, {290, 200});
}

// This dialog is given no close button and leaves canceledOnOutside as it is; the script receives
// just the skip and sure buttons.
void BuildCastleSpeedDlg(Engine::SceneObject& o) {
    Engine::SceneObject* panel = DialogPanel(o, {540, 360});
    auto* dlg = o.AddComponent<Tidewold::CastleSpeedDlg>();
    // Builds one button with its localized label; only name, position and word differ. At -120 and
    // 120 the two 200 wide buttons keep 40 units between them.
    const auto button = [&](const char* name, float x, const char* word) {
        Kelvo::UIButton* b = Framework::SpriteButton(name, panel, kBtnPrice, {200, 80}, {x, -100});
        Engine::SceneObject* label = Child("Label", b->GetObject(), {190, 70}, {0, 0});
        Framework::Label(label, 32, Engine::Color::White());
        Framework::Word(label, word);
        return b;
    };
    dlg->btnSkip = button("BtnSkip", -120, Kelvo::LocalR::UIT::CastleSkip);
    dlg->btnSure = button("BtnSure", 120, Kelvo::LocalR::UIT::CastleSure);
}

} // namespace

// The dialogs go under the keys of this module, the two tips under the pool's MonoR keys.
void RegisterCastleTemplates() {
    Engine::Templates::Register(kCastleGADlg, BuildCastleGADlg);
    Engine::Templates::Register(kCastleTipDlg, BuildCastleTipDlg);
    Engine::Templates::Register(kCastleSpeedDlg, BuildCastleSpeedDlg);
    Engine::Templates::Register(MonoR::GTipHomeGA, BuildHomeGA);
    Engine::Templates::Register(MonoR::GTipRwdGame, BuildRwdGame);
}

} // namespace Content::Moject
