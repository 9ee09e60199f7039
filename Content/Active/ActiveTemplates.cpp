#include "Content/Active/ActiveTemplates.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Anim/ParticleSystem.h"
#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Active/Airship.h"
#include "Scripts/Active/AtvMagnetMgr.h"
#include "Scripts/Active/BalloonMoject.h"
#include "Scripts/Active/Lantern.h"
#include "Scripts/Active/LanternAwards.h"
#include "Scripts/Active/MojIMG.h"

namespace Content::Active {

namespace {

Engine::SceneObject* UIChild(const char* name, Engine::SceneObject* parent, Engine::Vector2 size) {
    auto* o = Engine::SceneObject::Create<Engine::RectTransform>(name, parent);
    o->GetTransformAs<Engine::RectTransform>()->SetSizeDelta(size);
    return o;
}

// One cargo cell: the goods icon over its count. Built hidden; the airship copies it per goods id.
void BuildCargoCell(Engine::SceneObject& o) {
    auto* atlas = o.AddComponent<Kelvo::UIAtlas>();
    auto* icon = UIChild("Icon", &o, {100, 100});
    auto* image = icon->AddComponent<Engine::Image>();
    image->RaycastTarget = false;
    auto* mojImg = icon->AddComponent<Tidewold::MojIMG>();
    mojImg->image = image;
    mojImg->mRect = icon->GetTransformAs<Engine::RectTransform>();
    auto* lbl = UIChild("Label", &o, {120, 40});
    lbl->GetTransform()->SetLocalPosition({30, -40, 0});
    auto* text = lbl->AddComponent<Engine::Text>();
    text->SetFontSize(30);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    text->SetColor({1, 1, 1, 1});
    text->RaycastTarget = false;
    atlas->icon = image;
    atlas->label = text;
    o.SetActive(false);
}

void BuildAirship(Engine::SceneObject& o) {
    auto* ship = o.AddComponent<Tidewold::Airship>();
    auto* root = UIChild("Canvas", &o, {240, 200});
    auto* canvas = root->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    // Taps reach the button wherever the airship hangs, with or without a raycaster above it.
    root->AddComponent<Engine::GraphicRaycaster>();

    auto* picture = UIChild("Picture", root, {240, 200});
    auto* image = picture->AddComponent<Engine::Image>();
    image->SetSpriteName(kSpriteAirship);
    image->RaycastTarget = false;

    auto* hold = UIChild("Moject", root, {200, 160});
    hold->GetTransform()->SetLocalPosition({0, -10, 0});
    Engine::BuildObject("Cell", hold, BuildCargoCell);

    // Last, so it takes the taps over the picture and the cells; see-through.
    auto* btn = UIChild("BtnOpen", root, {240, 200});
    btn->AddComponent<Engine::Image>()->SetColor({1, 1, 1, 0});
    auto* button = btn->AddComponent<Kelvo::UIButton>();
    button->SetInteractable(false); // a collecting airship takes no taps

    ship->canvas = canvas;
    ship->btnOpen = button;
    ship->moject = hold->GetTransform();
}

// A sprite child; with a collider and a tap forwarder when the player taps it.
Engine::SpriteRenderer* Picture(Engine::SceneObject& root, const char* name, const char* sprite,
                                bool tappable) {
    auto* o = Engine::SceneObject::Create(name, &root);
    auto* renderer = o->AddComponent<Engine::SpriteRenderer>();
    renderer->SetSpriteName(sprite);
    renderer->SetSortingLayerID(Engine::SortingLayer::Goods);
    if (tappable) {
        // The picture stands about 30 % above its pivot, so the tappable box is raised with it.
        auto* box = o->AddComponent<Engine::BoxCollider2D>();
        box->SetSize({0.9f, 1.0f});
        box->SetOffset({0, 0.2f});
        o->AddComponent<Kelvo::TapCollider2DEvent>();
    }
    return renderer;
}

// Lanterns and balloons float over the board as one sorted unit each.
void BuildFloating(Engine::SceneObject& o, const char* sprite) {
    auto* group = o.AddComponent<Engine::SortingGroup>();
    group->SetSortingLayerID(Engine::SortingLayer::Hover);
    o.AddComponent<Engine::Animator>();
    Picture(o, "Lantern", sprite, true);
}

void BuildBalloon(Engine::SceneObject& o, Engine::Color tint) {
    o.AddComponent<Tidewold::BalloonMoject>();
    auto* group = o.AddComponent<Engine::SortingGroup>();
    group->SetSortingLayerID(Engine::SortingLayer::Hover);
    Picture(o, "Balloon", kSpriteBalloon, true)->SetColor(tint);
    // The offered goods hang under the balloon; the offer sets the sprite.
    auto* icon = Engine::SceneObject::Create("Icon", &o);
    icon->GetTransform()->SetLocalPosition({0, -0.7f, 0});
    icon->GetTransform()->SetLocalScale({0.6f, 0.6f, 1});
    icon->AddComponent<Engine::SpriteRenderer>()->SetSortingOrder(1);
}

// The magnet over the held item, and under it a ring lying on the ground (flattened like the cells)
// that spreads and fades.
void BuildMagnet(Engine::SceneObject& o) {
    auto* renderer = o.AddComponent<Engine::SpriteRenderer>();
    renderer->SetSpriteName(kSpriteMagnet);
    renderer->SetSortingLayerID(Engine::SortingLayer::Touch); // over the held item

    auto* ring = Engine::SceneObject::Create("Ring", &o);
    // The effect stands raised over the item; the ring lies at the item's foot.
    ring->GetTransform()->SetLocalPosition({0, -0.5f, 0});
    ring->GetTransform()->SetLocalScale({1, 0.5f, 1});
    Engine::ParticleBurst b;
    b.Count = 1;
    b.Lifetime = kMagnetRingLife;
    b.SpeedMin = b.SpeedMax = 0;
    b.StartSize = kMagnetRingStart;
    b.EndSize = kMagnetRingEnd;
    b.StartColor = Engine::Color::FromBytes(0xff, 0xf3, 0x9b).WithAlpha(0.95f);
    b.EndColor = Engine::Color::White().WithAlpha(0);
    Engine::ParticleSystem::Build(*ring, b);
    auto* r = ring->GetComponent<Engine::ParticleSystemRenderer>();
    r->Sprite = kSpriteMagnetRing;
    r->SetSortingLayerID(Engine::SortingLayer::Touch);
    r->SetSortingOrder(-1);
}

Engine::SceneObject* HudChild(const char* name, Engine::SceneObject* parent, Engine::Vector2 size,
                              Engine::Vector2 at) {
    auto* o = UIChild(name, parent, size);
    o->GetTransformAs<Engine::RectTransform>()->SetAnchoredPosition(at);
    return o;
}

} // namespace

void RegisterActiveTemplates() {
    Engine::Templates::Register(kAirship, BuildAirship);
    Engine::Templates::Register(kLantern, [](Engine::SceneObject& o) {
        o.AddComponent<Tidewold::Lantern>();
        BuildFloating(o, kSpriteLantern);
    });
    Engine::Templates::Register(kLanternAward, [](Engine::SceneObject& o) {
        o.AddComponent<Tidewold::LanternAwards>();
        BuildFloating(o, kSpriteLanternAward);
    });
    Engine::Templates::Register(kLanborn, [](Engine::SceneObject& o) {
        o.AddComponent<Engine::SortingGroup>()->SetSortingLayerID(Engine::SortingLayer::Goods);
        Picture(o, "Puff", kSpriteLanborn, false);
    });
    Engine::Templates::Register(kBalloonMojA, [](Engine::SceneObject& o) { BuildBalloon(o, {1, 1, 1, 1}); });
    Engine::Templates::Register(kBalloonMojB, [](Engine::SceneObject& o) {
        BuildBalloon(o, {0.55f, 0.8f, 1, 1});
    });
    Engine::Templates::Register(kMagnet, BuildMagnet);
}

Tidewold::AtvMagnetMgr* BuildMagnetWidget(Engine::SceneObject* hud) {
    constexpr Engine::Vector2 size{210, 64};
    auto* o = Engine::SceneObject::Create<Engine::RectTransform>("AtvMagnet", hud);
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({1, 1});
    rt->SetAnchorMax({1, 1});
    rt->SetPivot({1, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({-16, -kTopBarHeight - 12});

    // The widget shows; taps go on to the map.
    auto* plate = HudChild("Plate", o, size, {0, 0})->AddComponent<Engine::Image>();
    plate->SetSpriteName(kSpriteHudPlate);
    plate->RaycastTarget = false;
    auto* icon = HudChild("Icon", o, {56, 56}, {-size.x * 0.5f + 36, 0})->AddComponent<Engine::Image>();
    icon->SetSpriteName(kSpriteMagnet);
    icon->RaycastTarget = false;
    auto* timer = HudChild("Timer", o, {136, 56}, {30, 0})->AddComponent<Engine::Text>();
    timer->SetFontSize(30);
    timer->SetAlignment(Engine::TextAnchor::MiddleCenter);
    timer->SetColor({1, 1, 1, 1});
    timer->RaycastTarget = false;

    auto* mgr = o->AddComponent<Tidewold::AtvMagnetMgr>();
    mgr->lblTimer = timer;
    return mgr;
}

} // namespace Content::Active
