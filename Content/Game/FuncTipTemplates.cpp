/*
 * Builds the five tips that open over items and places one inactive instance of each for the
 * facade. Each builder starts from TipFrame, which gives the animated pivot, the canvas and the
 * panel, then adds its own component, rows and button, and binds the button's click to that
 * component. The five share one animator controller, so they need the same object names under
 * their roots. RegisterFuncTipTemplates has to run before PlaceFuncTips, which instantiates the
 * templates by name.
 */
#include "Content/Game/FuncTipTemplates.h"

#include "Content/Framework/TemplateParts.h"
#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/ToggleImage.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Game/Tooltip/GTipGABuild.h"
#include "Scripts/Game/Tooltip/GTipGACountUI.h"
#include "Scripts/Game/Tooltip/GTipMining.h"
#include "Scripts/Game/Tooltip/GTipHomeBuild.h"
#include "Scripts/Game/Tooltip/GTipReapDig.h"
#include "Scripts/Game/Tooltip/GTipReapReap.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"

#include <memory>
#include <string>

namespace Content::Game {

namespace {

using Framework::Child;

// Canvas units to world units: a 260-unit panel is a little wider than a cell.
constexpr float kCanvasScale = 0.0062f;
// At kCanvasScale the panel is about 1.61 by 1.05 world units.
constexpr Engine::Vector2 kPanelSize{260, 170};
constexpr float kTailHeight = 22;
constexpr float kShowTime = 0.2f;
constexpr float kHideTime = 0.15f;

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);
const Engine::Color kStruck = Engine::Color::FromBytes(0x9a, 0x86, 0x70);

// A picture takes no taps unless the caller turns them on, so decoration does not block the button
// or panel behind it.
Engine::Image* Picture(const char* name, Engine::SceneObject* parent, const char* sprite,
                       Engine::Vector2 size, Engine::Vector2 at) {
    auto* image = Child(name, parent, size, at)->AddComponent<Engine::Image>();
    image->SetSpriteName(sprite);
    image->RaycastTarget = false;
    return image;
}

Engine::Text* Label(const char* name, Engine::SceneObject* parent, Engine::Vector2 size, Engine::Vector2 at,
                    int fontSize, Engine::Color color) {
    return Framework::Label(Child(name, parent, size, at), fontSize, color);
}

// Built on the first call and then shared by all tips. The clips address their target by the path
// "Pivot", so a root that uses this controller must have a direct child of that name.
std::shared_ptr<const Engine::AnimatorController> TipController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto show = Engine::AnimationClip::Create(Tidewold::GTipGABuild::StateShow, kShowTime);
        // The tip grows past its full size, to 1.08 at 0.13 s, and settles back to 1 at 0.2 s,
        // which gives the pop.
        show->Scale({{0, {0.3f, 0.3f, 1}}, {0.13f, {1.08f, 1.08f, 1}}, {kShowTime, {1, 1, 1}}}, "Pivot");
        auto hide = Engine::AnimationClip::Create(Tidewold::GTipGABuild::StateHide, kHideTime);
        // The event sits on the clip's last moment, so the tip is not switched off before it has
        // finished shrinking.
        hide->Scale({{0, {1, 1, 1}}, {kHideTime, {0.2f, 0.2f, 1}}}, "Pivot").Event(kHideTime, "DeActive");
        auto c = Engine::AnimatorController::Create("GTipFunc");
        c->State(Tidewold::GTipGABuild::StateShow, show).State(Tidewold::GTipGABuild::StateHide, hide);
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

// The tip's frame: a pivot at the item's top that the animations scale, the world-space canvas
// standing on it with the panel and its tail; gives the panel.
Engine::SceneObject* TipFrame(Engine::SceneObject& root) {
    // The clips write the pivot's scale. The canvas keeps its own small scale below it; animated
    // directly, the canvas would lose kCanvasScale and become huge.
    auto* pivot = Engine::SceneObject::Create("Pivot", &root);
    auto* o = Child("Canvas", pivot, {kPanelSize.x, kPanelSize.y + kTailHeight}, {0, 0});
    o->GetTransform()->SetLocalScale({kCanvasScale, kCanvasScale, 1});
    // The tail's tip rests on the item's top.
    o->GetTransform()->SetLocalPosition({0, (kPanelSize.y / 2 + kTailHeight) * kCanvasScale, 0});
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas->SetSortingLayerID(Engine::SortingLayer::Goods);
    o->AddComponent<Engine::GraphicRaycaster>();
    // Centred on the panel's lower edge, the tail reaches from 63 to 107 units below the canvas
    // centre. The canvas is raised by the same 107 units (85 + 22, about 0.66 in the world), so
    // the tip lands on the pivot. The panel is added afterwards and covers the tail's upper half.
    Picture("Tail", o, kTipTail, {44, 2 * kTailHeight}, {0, -kPanelSize.y / 2});
    Engine::Image* panel = Picture("Panel", o, kTipPanel, kPanelSize, {0, 0});
    // The panel takes taps beside the button, so they do not reach the items under it.
    panel->RaycastTarget = true;
    // The animator belongs on the root, because the clips' path "Pivot" starts from the animator's
    // object.
    root.AddComponent<Engine::Animator>()->SetController(TipController());
    return panel->GetObject();
}

// An icon and its value side by side; the row is the label's parent.
Engine::Text* IconRow(const char* name, Engine::SceneObject* panel, const char* icon, Engine::Vector2 at) {
    auto* row = Child(name, panel, {120, 44}, at);
    Picture("Icon", row, icon, {36, 36}, {-40, 0});
    return Label("Value", row, {90, 44}, {18, 0}, 30, kInk);
}

// The button comes back without a click handler; the caller adds its own.
Kelvo::UIButton* TipButton(Engine::SceneObject* panel, const char* word) {
    auto* o = Child("Button", panel, {170, 54}, {0, -46});
    o->AddComponent<Engine::Image>()->SetSpriteName(kTipButton);
    auto* button = o->AddComponent<Kelvo::UIButton>();
    Framework::Word(Label("Word", o, {160, 50}, {0, 0}, 30, Engine::Color::White())->GetObject(), word);
    return button;
}

Tidewold::GTipGACountUI* CountRow(Engine::SceneObject* panel, float y = 56) {
    constexpr float kWidth = 30, kGap = 6;
    // Room for all segments: 6 * (30 + 6) = 216 units, within the panel's 260.
    auto* row = Child("Count", panel, {kCountSegments * (kWidth + kGap), 16}, {0, y});
    // The uses a source has stay centred, however many it has.
    auto* layout = row->AddComponent<Engine::HorizontalLayoutGroup>();
    layout->Spacing = kGap;
    layout->ChildAlignment = Engine::TextAnchor::MiddleCenter;
    layout->ChildForceExpandWidth = false;
    layout->ChildForceExpandHeight = false;
    auto* count = row->AddComponent<Tidewold::GTipGACountUI>();
    // Looked up once and shared by the toggles of all segments.
    const Engine::SpritePtr normal = Engine::SpriteLibrary::Get(kCountNormal);
    const Engine::SpritePtr focus = Engine::SpriteLibrary::Get(kCountFocus);
    for (int i = 0; i < kCountSegments; ++i) {
        // The segment shows for each use, its back always, its fill while the use is left.
        auto* segment = Child("Segment", row, {kWidth, 14}, {0, 0});
        Picture("Back", segment, kCountBack, {kWidth, 14}, {0, 0});
        Engine::Image* fill = Picture("Fill", segment, kCountNormal, {kWidth, 14}, {0, 0});
        // The toggle swaps the picture on the fill between focus (open) and normal (closed); the
        // back is left alone.
        auto* toggle = segment->AddComponent<Kelvo::ToggleImage>();
        toggle->open = focus;
        toggle->close = normal;
        toggle->img = fill;
        // Added in the order the segments are created, so the index in progress is also the
        // segment's place in the row.
        count->progress.emplace_back(toggle);
    }
    return count;
}

void BuildTipGABuild(Engine::SceneObject& o) {
    Engine::SceneObject* panel = TipFrame(o);
    auto* tip = o.AddComponent<Tidewold::GTipGABuild>();
    tip->mTipCount = CountRow(panel);
    // Rows are 120 wide, so centres at -62 and 62 put them side by side with a gap of 4, inside
    // the panel's half width of 130.
    tip->mLblEnergy = IconRow("Energy", panel, "icon_energy", {-62, 12});
    tip->mLblTime = IconRow("Time", panel, kIconClock, {62, 12});
    TipButton(panel, Kelvo::LocalR::WordT::Gather)->OnClick.Add(tip, &Tidewold::GTipGABuild::OnBtnGather);
}

void BuildTipHomeBuild(Engine::SceneObject& o) {
    Engine::SceneObject* panel = TipFrame(o);
    auto* tip = o.AddComponent<Tidewold::GTipHomeBuild>();
    tip->lblTimer = IconRow("Time", panel, kIconClock, {0, 12});
    // The normal time, struck through by a thin line, shows only under the build-up buff.
    Engine::Text* obsolete = Label("Obsolete", panel, {120, 30}, {18, 52}, 24, kStruck);
    // The line is a child of the label, so switching the label off or on takes the line with it.
    // The label's x of 18 matches the value's place in the row below, which puts the old time
    // right above the new one.
    Picture("Strike", obsolete->GetObject(), "", {84, 3}, {0, 0})->SetColor(kStruck);
    obsolete->GetObject()->SetActive(false);
    tip->lblObsolete = obsolete;
    TipButton(panel, Kelvo::LocalR::WordT::Build)->OnClick.Add(tip, &Tidewold::GTipHomeBuild::OnBtnBuild);
}

void BuildTipMining(Engine::SceneObject& o) {
    Engine::SceneObject* panel = TipFrame(o);
    auto* tip = o.AddComponent<Tidewold::GTipMining>();
    tip->mTipCount = CountRow(panel);
    // This tip has no time row, so the energy row stands in the middle.
    tip->mLblEnergy = IconRow("Energy", panel, "icon_energy", {0, 12});
    TipButton(panel, Kelvo::LocalR::WordT::Mine)->OnClick.Add(tip, &Tidewold::GTipMining::OnBtnMining);
}

void BuildTipReapReap(Engine::SceneObject& o) {
    Engine::SceneObject* panel = TipFrame(o);
    auto* tip = o.AddComponent<Tidewold::GTipReapReap>();
    // Ten units higher than in the other tips. The struck-through time below reaches up to y 52,
    // while a row at the usual 56 would start at 48 and overlap it; at 66 it starts at 58.
    tip->mTipCount = CountRow(panel, 66);
    // The product the crop yields, beside the time until it is ripe.
    tip->m_Icon = Picture("Icon", panel, "", {52, 52}, {-84, 12});
    // The value sits 18 right of the row's centre, so at x 52, straight under the struck-through
    // time.
    tip->lblTimer = IconRow("Time", panel, kIconClock, {34, 6});
    // The normal time, struck through, shows only under the reap buff.
    Engine::Text* obsolete = Label("Obsolete", panel, {120, 28}, {52, 38}, 22, kStruck);
    Picture("Strike", obsolete->GetObject(), "", {84, 3}, {0, 0})->SetColor(kStruck);
    obsolete->GetObject()->SetActive(false);
    tip->lblObsolete = obsolete;
    // The price button reads "💎 2", or "Reap now" when ripening is free.
    auto* button = Child("Button", panel, {170, 54}, {0, -46});
    button->AddComponent<Engine::Image>()->SetSpriteName(kTipButton);
    // Not made with TipButton, which sets a fixed word: this text changes with the price and needs
    // a label that can show an icon among the characters.
    tip->lblPrice =
        Framework::Label<Kelvo::TextEmoji>("Price", button, {160, 50}, {0, 0}, 30, Engine::Color::White());
    button->AddComponent<Kelvo::UIButton>()->OnClick.Add(tip, &Tidewold::GTipReapReap::OnBtnReap);
}

void BuildTipReapDig(Engine::SceneObject& o) {
    Engine::SceneObject* panel = TipFrame(o);
    auto* tip = o.AddComponent<Tidewold::GTipReapDig>();
    // A bar over the rows, blinking while the tip waits.
    auto* bar = Child("Bar", panel, {200, 14}, {0, 58});
    Picture("Back", bar, kCountBack, {200, 14}, {0, 0});
    tip->progress = Picture("Progress", bar, kCountFocus, {200, 14}, {0, 0});
    tip->lblTimer = IconRow("Time", panel, kIconClock, {-62, 12});
    // In this tip lblPrice is the energy the digging costs, as the row's icon shows.
    tip->lblPrice = IconRow("Energy", panel, "icon_energy", {62, 12});
    TipButton(panel, Kelvo::LocalR::WordT::Dig)->OnClick.Add(tip, &Tidewold::GTipReapDig::OnBtnDig);
}

// Instantiates a registered template and gives its component, or null when no object could be
// made, so a field of the facade may be null. The object is switched off before it is handed over,
// so a placed tip stays hidden until it is opened.
template <typename T> T* PlaceTip(const char* name) {
    Engine::SceneObject* o = Engine::Instantiate(name);
    if (!o) return nullptr;
    o->SetActive(false);
    return o->GetComponent<T>();
}

} // namespace

// Meant to run once for a scene: another call would make five more tips and point the facade at
// those.
void PlaceFuncTips(Tidewold::GWoldFuncTip& facade) {
    facade.gTipGA = PlaceTip<Tidewold::GTipGABuild>(kGTipGABuild);
    facade.gTipBuild = PlaceTip<Tidewold::GTipHomeBuild>(kGTipHomeBuild);
    facade.gTipMining = PlaceTip<Tidewold::GTipMining>(kGTipMining);
    facade.gTipReapReap = PlaceTip<Tidewold::GTipReapReap>(kGTipReapReap);
    facade.gTipReapDig = PlaceTip<Tidewold::GTipReapDig>(kGTipReapDig);
}

void RegisterFuncTipTemplates() {
    Engine::Templates::Register(kGTipGABuild, BuildTipGABuild);
    Engine::Templates::Register(kGTipHomeBuild, BuildTipHomeBuild);
    Engine::Templates::Register(kGTipMining, BuildTipMining);
    Engine::Templates::Register(kGTipReapReap, BuildTipReapReap);
    Engine::Templates::Register(kGTipReapDig, BuildTipReapDig);
}

} // namespace Content::Game
