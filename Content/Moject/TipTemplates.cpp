/*
 * Builds the pooled tips that hang over items on the board: the timer with its price button, the
 * segmented use bar and the reward bubble. The timer and the bubble are UI graphics on a small
 * world-space canvas made by TipCanvas, while the bar is made of plain sprites. Each builder adds
 * the tip's script to the root first and fills its fields with the parts made after it.
 * RegisterTipTemplates ties the builders to the names in MonoR, by which the game scene's pool
 * list asks for them.
 */
#include "Content/Moject/TipTemplates.h"

#include "Content/Framework/TemplateParts.h"
#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteLibrary.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/GraphicRaycaster.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/RichText/TextEmoji.h"
#include "Runtime/UI/ToggleImage.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Game/Tooltip/GTipGACountMap.h"
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"
#include "Scripts/Game/Tooltip/GTipTimerWorker.h"
#include "Scripts/Pools/MonoR.h"

#include <memory>

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Picture;
using Tidewold::MonoR;

// Canvas units to world units, before the pool's own scale of the tip.
constexpr float kCanvasScale = 0.0062f;

// A world-space canvas on the tip, taking taps on its buttons.
Engine::SceneObject* TipCanvas(Engine::SceneObject& root, Engine::Vector2 size, float raise) {
    // The canvas is laid out in canvas units and shrunk as a whole: 300 by 70 becomes 1.86 by
    // 0.434 world units. The raise is a local position on the root and is therefore given in world
    // units, not canvas units.
    auto* o = Child("Canvas", &root, size, {0, 0});
    o->GetTransform()->SetLocalScale({kCanvasScale, kCanvasScale, 1});
    o->GetTransform()->SetLocalPosition({0, raise, 0});
    auto* canvas = o->AddComponent<Engine::Canvas>();
    canvas->RenderMode = Engine::CanvasRenderMode::WorldSpace;
    canvas->SetSortingLayerID(Engine::SortingLayer::Goods);
    // Under the scene's world tip canvas, yet sorted by its own item.
    canvas->OverrideSorting = true;
    o->AddComponent<Engine::GraphicRaycaster>();
    return o;
}

void BuildTimerWorker(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipTimerWorker>();
    // Centred where the timer puts it, a little under the item's centre, over the item's foot.
    Engine::SceneObject* canvas = TipCanvas(o, {300, 70}, 0);
    // Across the canvas the capsule spans -135 to 55, the price button -16 to 84 and the advert
    // icon 90 to 134. The price thus covers the capsule's right end, and the icon stands 6 units
    // clear of it.
    Picture("Capsule", canvas, kTimerCapsule, {190, 52}, {-40, 0});
    tip->lblTimer = Framework::Label(Child("Timer", canvas, {130, 48}, {-76, 0}), 30, Engine::Color::White());

    auto* button = Child("Price", canvas, {100, 50}, {34, 0});
    auto* face = button->AddComponent<Engine::Image>();
    face->SetSpriteName(kPriceGem);
    auto* look = button->AddComponent<Kelvo::ToggleImage>();
    // The open face is the free one and the closed face the priced one. The image starts with the
    // gem sprite, which agrees with the closed state.
    look->open = Engine::SpriteLibrary::Get(kPriceFree);
    look->close = Engine::SpriteLibrary::Get(kPriceGem);
    look->img = face;
    auto* buy = button->AddComponent<Kelvo::UIButton>();
    // The button lies in the tip's own object tree, so the captured pointer belongs to the same
    // tip that is tapped.
    buy->OnClick.Add(tip, [tip] { tip->OnBtnBuy(false); });
    auto* price = Child("Label", button, {96, 46}, {0, 0})->AddComponent<Kelvo::TextEmoji>();
    price->SetFontSize(26);
    price->SetAlignment(Engine::TextAnchor::MiddleCenter);
    price->SetColor(Engine::Color::White());
    // The label covers nearly the whole button; without this it would take the touch in place of
    // the face under it.
    price->RaycastTarget = false;
    buy->label = price;
    tip->lblPrice = price;

    tip->icoVideo = Picture("Video", canvas, kTipVideo, {44, 44}, {112, 0});
    // The advert icon starts hidden, and the script turns it on through icoVideo.
    tip->icoVideo->GetObject()->SetActive(false);
}

void BuildCountMap(Engine::SceneObject& o) {
    // The group makes the segments sort as one unit against other items, however many there are.
    o.AddComponent<Engine::SortingGroup>();
    auto* bar = o.AddComponent<Tidewold::GTipGACountMap>();
    // The bar gets sprite names here and not loaded sprites, unlike the ToggleImage of the other
    // tips.
    bar->itemNormal = kCountMapNormal;
    bar->itemFocus = kCountMapFocus;
    bar->itemOver = kCountMapOver;
    // Over the item's foot, where the rows in front do not reach.
    auto* holder = Engine::SceneObject::Create("Bar", &o);
    holder->GetTransform()->SetLocalPosition({0, -0.3f, 0});
    // Built, so that the bar can copy it for more uses.
    Engine::SceneObject* segment = Engine::BuildObject("Segment", holder, [](Engine::SceneObject& s) {
        auto* r = s.AddComponent<Engine::SpriteRenderer>();
        r->SetSpriteName(kCountMapNormal);
        r->SetSortingLayerID(Engine::SortingLayer::Goods);
    });
    // The list starts with this one segment, so the bar has an entry to copy from.
    bar->progress.emplace_back(segment->GetComponent<Engine::SpriteRenderer>());
}

// The controller is made on the first call and then shared by every badge, which is why it is
// handed out as const. The swing goes to 12 degrees at 0.2 s and to -12 at 0.6 s, and it is 0 at
// both ends, so the loop closes without a jump.
std::shared_ptr<const Engine::AnimatorController> BadgeController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto wiggle = Engine::AnimationClip::Create("BadgeWiggle", 0.8f);
        wiggle->Rotation({{0, 0}, {0.2f, 12}, {0.4f, 0}, {0.6f, -12}, {0.8f, 0}});
        auto c = Engine::AnimatorController::Create("GTipHoverRwdBadge");
        c->State("BadgeWiggle", wiggle, true);
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

void BuildHoverRwd(Engine::SceneObject& o) {
    auto* tip = o.AddComponent<Tidewold::GTipHoverRwd>();
    tip->group = o.AddComponent<Engine::CanvasGroup>();
    // The tail's point rests on the item's top.
    Engine::SceneObject* canvas = TipCanvas(o, {150, 150}, 70 * kCanvasScale);
    tip->m_Canvas = canvas->GetComponent<Engine::Canvas>();

    // The tail is a square of 34 turned by 45 degrees, so its lowest corner lies about 24 under
    // its centre, at -74. With the canvas raised by 70 units the point ends some 4 units, or 0.025
    // world units, below the tip's origin. It is made before the bubble, whose lower edge at -55
    // then covers its upper part.
    Engine::Image* tail = Picture("Tail", canvas, kBubble, {34, 34}, {0, -50});
    tail->GetTransform()->SetLocalRotationZ(45);
    Engine::Image* bubble = Picture("Bubble", canvas, kBubble, {120, 110}, {0, 0});
    // The bubble is the button's face, so it has to take touches itself.
    bubble->RaycastTarget = true;
    auto* look = bubble->GetObject()->AddComponent<Kelvo::ToggleImage>();
    look->open = Engine::SpriteLibrary::Get(kBubble);
    look->close = Engine::SpriteLibrary::Get(kBubbleClosed);
    look->img = bubble;
    tip->toggle = look;
    bubble->GetObject()->AddComponent<Kelvo::UIButton>()->OnClick.Add(tip, &Tidewold::GTipHoverRwd::OnClick);

    tip->icon = Picture("Icon", canvas, "", {84, 84}, {0, 4});
    Engine::Image* badge = Picture("Badge", canvas, "", {44, 44}, {46, 42});
    badge->GetObject()->AddComponent<Engine::Animator>()->SetController(BadgeController());
    // Badge and cross sit at opposite upper corners and both start hidden, so a fresh tip shows
    // only the bubble and its picture.
    badge->GetObject()->SetActive(false);
    tip->badge = badge;
    Engine::Image* cross = Picture("Closed", canvas, kBadgeCross, {40, 40}, {-44, 40});
    cross->GetObject()->SetActive(false);
    tip->closedMark = cross->GetObject();
}

} // namespace

// These names also stand in GameScenePooledTemplates. A pooled tip needs both entries, and its
// builder must be registered before the pool first builds it.
void RegisterTipTemplates() {
    Engine::Templates::Register(MonoR::GTipTimerWorker, BuildTimerWorker);
    Engine::Templates::Register(MonoR::GTipGACountMap, BuildCountMap);
    Engine::Templates::Register(MonoR::GTipHoverRwd, BuildHoverRwd);
}

} // namespace Content::Moject
