/*
 * Builds what stands over a closed island: the panel of an ordinary locked island, the panel of
 * one sold in the shop, the burst shown on unlocking and the hover arrow. Both panels use the same
 * world-space canvas and rimmed plate, and differ in the component that receives their labels,
 * images and buttons. The builders make the parts and bind the clicks, while the components decide
 * what is shown. RegisterIslandTemplates ties the builders to the names they are instantiated by.
 */
#include "Content/Map/IslandTemplates.h"

#include "Content/Framework/TemplateParts.h"
#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Localize/LocalR.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/RichText/TextLocalize.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Game/Map/GIslandLockEP.h"
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"
#include "Scripts/Pools/MonoR.h"

#include <memory>

namespace Content::Map {

namespace {

using Framework::Child;
using Framework::Picture;
using Framework::Label;

using Tidewold::MonoR;

// A little smaller than the pictures' own size (100 pixels per world unit), so that a panel stays
// within its island; and raised off the centre cell like a sign, clear of the items in front.
constexpr float kCanvasScale = 0.0075f;
// In world units: it is the canvas's own position under the root, so kCanvasScale does not shrink
// it.
constexpr Engine::Vector2 kCanvasRaise{0, 0.3f};
constexpr Engine::Vector2 kPanelSize{230, 150};
// Eight units more than the plate both ways, which leaves a rim of 4 on each side. The whole panel
// is about 1.79 by 1.19 world units.
constexpr Engine::Vector2 kTrimSize{238, 158};

const Engine::Color kInk = Engine::Color::FromBytes(0x5a, 0x3a, 0x1e);
const Engine::Color kPale = Engine::Color::FromBytes(0xff, 0xe9, 0xa8);

// Gives a button with a picture but no text and no click handler; the caller adds both.
Kelvo::UIButton* Button(const char* name, Engine::SceneObject* parent, Engine::Vector2 size,
                        Engine::Vector2 at) {
    auto* o = Child(name, parent, size, at);
    o->AddComponent<Engine::Image>()->SetSpriteName(kLockButton);
    return o->AddComponent<Kelvo::UIButton>();
}

// The panel's world-space canvas, taking taps on its buttons wherever the panel stands.
Engine::SceneObject* PanelCanvas(Engine::SceneObject& root) {
    auto* o = Child("Canvas", &root, kTrimSize, kCanvasRaise);
    o->GetTransform()->SetLocalScale({kCanvasScale, kCanvasScale, 1});
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas->SetSortingLayerID(Engine::SortingLayer::Goods);
    // The shop panel takes this order too, so both kinds of panel sort alike against the items on
    // the same layer.
    canvas->SetSortingOrder(Tidewold::GIslandLock::SortOrder);
    o->AddComponent<Engine::GraphicRaycaster>();
    return o;
}

// A rounded plate inside a darker rim.
Engine::SceneObject* Plate(const char* name, Engine::SceneObject* parent, const char* trim) {
    // The view is an empty group, so switching it off hides the plate and whatever the caller puts
    // on it. The trim is added first so that it lies behind the plate.
    auto* view = Child(name, parent, kTrimSize, {0, 0});
    Picture("Trim", view, trim, kTrimSize, {0, 0});
    Picture("Plate", view, kLockPanel, kPanelSize, {0, 0});
    return view;
}

// Ties the label to a localization key instead of writing a fixed text into it.
void Word(Engine::Text* text, const char* key) {
    text->GetObject()->AddComponent<Kelvo::TextLocalize>()->key = key;
}

void BuildMapLocked(Engine::SceneObject& o) {
    // The component comes first, because the parts are stored in its fields, and the click is
    // bound to it, as they are made.
    auto* lock = o.AddComponent<Tidewold::GIslandLock>();
    Engine::SceneObject* canvas = PanelCanvas(o);

    // Locked: what the island waits for.
    Engine::SceneObject* locked = Plate("Lock", canvas, kLockTrim);
    Picture("Padlock", locked, kIconLock, {58, 58}, {-62, 20});
    Engine::Image* npc = Picture("Npc", locked, "", {88, 88}, {42, 22});
    // The grey applies to the NPC's own image; the badge is a separate image and keeps its
    // colours. As a child it still moves and hides with the NPC.
    npc->SetMaterial(Engine::Material::Grey);
    Picture("Badge", npc->GetObject(), kIconLock, {38, 38}, {30, -28});
    lock->imgNpc = npc;
    lock->lblLvl = Label("Level", locked, {200, 44}, {0, -46}, 34, kInk);
    // The locked and preview views fill the same place on the canvas and both are left active
    // here; the component needs both objects to show one and hide the other.
    lock->objLock = locked;

    // Preview: the magic against the price.
    Engine::SceneObject* preview = Plate("Preview", canvas, kLockTrim);
    Picture("Strip", preview, kLockStrip, {190, 46}, {0, 40});
    Picture("Magic", preview, kIconMagic, {44, 44}, {-72, 40});
    lock->lblPrice = Label("Price", preview, {140, 44}, {14, 40}, 32, kPale);
    Picture("BarBack", preview, kLockBarBack, {190, 20}, {0, 3});
    Engine::Image* bar = Picture("Bar", preview, kLockBar, {186, 16}, {0, 3});
    // A filled image is drawn up to its fill amount, so progress cuts the bar off without
    // squeezing the picture. It starts empty, and being 4 units smaller than its back both ways it
    // leaves a rim of 2.
    bar->Type = Engine::Image::ImageType::Filled;
    bar->SetFillAmount(0);
    lock->imgPgs = bar;
    Kelvo::UIButton* unlock = Button("BtnUnlock", preview, {176, 54}, {0, -42});
    Word(Label("Word", unlock->GetObject(), {100, 44}, {-28, 0}, 28, Engine::Color::White()),
         Kelvo::LocalR::WordT::Unlock);
    Picture("Icon", unlock->GetObject(), kIconMagic, {30, 30}, {34, 0});
    lock->lblAmount = Label("Amount", unlock->GetObject(), {52, 44}, {64, 0}, 28, Engine::Color::White());
    unlock->OnClick.Add(lock, &Tidewold::GIslandLock::OnBtnUnlock);
    // Kept apart from objPreview, so the button can be hidden while the price and the bar stay.
    lock->objUnlock = unlock->GetObject();
    // The unlock fill sweeps a light veil over the whole panel.
    Engine::Image* veil = Picture("Anim", preview, kLockPanel, kPanelSize, {0, 0});
    veil->SetColor(Engine::Color::White().WithAlpha(0.55f));
    veil->Type = Engine::Image::ImageType::Filled;
    // At zero fill nothing of the veil is drawn, so the panel looks plain until the unlock
    // animation raises the amount. The veil is the last child added, which puts it over the button
    // and the bar.
    veil->SetFillAmount(0);
    lock->imgAnim = veil;
    lock->objPreview = preview;
}

void BuildMapLockedEP(Engine::SceneObject& o) {
    auto* lock = o.AddComponent<Tidewold::GIslandLockEP>();
    Engine::SceneObject* canvas = PanelCanvas(o);
    Engine::SceneObject* view = Plate("Shop", canvas, kLockTrimEP);
    Picture("Island", view, kIconIsland, {58, 58}, {-66, 34});
    lock->lblEPTipLvl = Label("TipLvl", view, {130, 44}, {30, 34}, 34, kInk);
    // Stands at the same spot as the level label above; the component holds both, so that one can
    // give way to the other.
    Engine::Text* tip = Label("TipUnlock", view, {140, 44}, {30, 34}, 30, kInk);
    Word(tip, kWordBuyIsland);
    lock->lblEPTipUnlock = tip;
    Kelvo::UIButton* buy = Button("BtnBuy", view, {190, 58}, {0, -32});
    auto* price =
        Label<Kelvo::TextEmoji>("Price", buy->GetObject(), {180, 50}, {0, 0}, 30, Engine::Color::White());
    // The button's label and the component's price are the same text object, so a change through
    // one shows in the other.
    buy->label = price;
    buy->OnClick.Add(lock, &Tidewold::GIslandLockEP::OnBtnUnlockEP);
    lock->lblEPPrice = price;
    lock->objUnlock = buy->GetObject();
}

Engine::ParticleSystemRenderer* Particles(Engine::SceneObject& o, const Engine::ParticleBurst& burst,
                                          const char* sprite, int order) {
    // Build has to come first: the renderer fetched on the next line is expected on the object by
    // then.
    Engine::ParticleSystem::Build(o, burst);
    auto* r = o.GetComponent<Engine::ParticleSystemRenderer>();
    r->Sprite = sprite;
    r->SetSortingLayerID(Engine::SortingLayer::Goods);
    r->SetSortingOrder(order);
    return r;
}

void BuildFxIslandUnlock(Engine::SceneObject& o) {
    // Over the items around it (resting orders stay near 1000), like the merge bursts.
    constexpr int kOrder = 2000;
    // The ring is a single particle that stays in place and grows from 0.4 to 3.2, eight times its
    // size, while it fades out within 0.7 s.
    Engine::ParticleBurst ring;
    ring.Count = 1;
    ring.Lifetime = 0.7f;
    ring.SpeedMin = ring.SpeedMax = 0;
    ring.StartSize = 0.4f;
    ring.EndSize = 3.2f;
    ring.StartColor = Engine::Color::White().WithAlpha(0.9f);
    ring.EndColor = Engine::Color::White().WithAlpha(0);
    // The ring gets a child object of its own, since the root carries the sparkles and their
    // renderer.
    Particles(*Engine::SceneObject::Create("Ring", &o), ring, "vfx_ring", kOrder);

    Engine::ParticleBurst sparkles;
    sparkles.Count = 28;
    sparkles.Lifetime = 0.8f;
    // Over their 0.8 s life the sparkles fly about 1 to 2.7 units at these speeds, so the fastest
    // pass the ring's final radius of 1.6.
    sparkles.SpeedMin = 1.2f;
    sparkles.SpeedMax = 3.4f;
    sparkles.StartSize = 0.34f;
    sparkles.EndSize = 0.06f;
    sparkles.StartColor = Engine::Color::FromBytes(0xff, 0xf3, 0x9b);
    sparkles.EndColor = Engine::Color::White().WithAlpha(0);
    // One order above the ring, so that the sparkles are not hidden by it.
    Particles(o, sparkles, "vfx_sparkle", kOrder + 1);
}

// One controller shared by all arrows, built on first use. Its clips change nothing but the alpha
// of the child "Arrow", which leaves positions free for code to move.
std::shared_ptr<const Engine::AnimatorController> ArrowController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto show = Engine::AnimationClip::Create(Tidewold::GTipHoverArrow::StateShow, 0.2f);
        show->Alpha({{0, 0}, {0.2f, 1}}, "Arrow");
        // The clip takes its length from the component's HideTime, so code that waits that long
        // and the fade end together.
        auto hide = Engine::AnimationClip::Create(Tidewold::GTipHoverArrow::StateHide,
                                                  Tidewold::GTipHoverArrow::HideTime);
        hide->Alpha({{0, 1}, {Tidewold::GTipHoverArrow::HideTime, 0}}, "Arrow");
        auto c = Engine::AnimatorController::Create("GTipArrow");
        c->State(Tidewold::GTipHoverArrow::StateShow, show).State(Tidewold::GTipHoverArrow::StateHide, hide);
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

void BuildTipArrow(Engine::SceneObject& o) {
    auto* arrow = Engine::SceneObject::Create("Arrow", &o);
    // Raised so that, bobbing about a panel's centre, it hangs over the panel's top edge.
    arrow->GetTransform()->SetLocalPosition({0, 2.4f, 0});
    auto* picture = arrow->AddComponent<Engine::SpriteRenderer>();
    picture->SetSpriteName(kTipArrow);
    picture->SetSortingLayerID(Engine::SortingLayer::Goods);
    // On the root, because the clips look for "Arrow" among the children of the animator's object.
    o.AddComponent<Engine::Animator>()->SetController(ArrowController());
    o.AddComponent<Tidewold::GTipHoverArrow>();
}

} // namespace

void RegisterIslandTemplates() {
    Engine::Templates::Register(MonoR::MapLocked, BuildMapLocked);
    Engine::Templates::Register(MonoR::MapLockedEP, BuildMapLockedEP);
    Engine::Templates::Register(MonoR::GTipArrow, BuildTipArrow);
    Engine::Templates::Register(kFxIslandUnlock, BuildFxIslandUnlock);
}

} // namespace Content::Map
