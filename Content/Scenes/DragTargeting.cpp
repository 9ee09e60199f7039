/*
 * Builds the three root objects that serve dragging on the board: the touch sink, the drop marker
 * and the trigger that looks for the cell. Each carries its own script, and no links between them
 * are set here. The marker's pulse comes from one shared controller.
 */
#include "Content/Scenes/DragTargeting.h"

#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Scripts/Game/Touch/GFocusTile.h"
#include "Scripts/Game/Touch/GFocusTrigger.h"
#include "Scripts/Game/Touch/GWoldTouch.h"

#include <memory>

namespace Content::Scenes {

namespace {

using Engine::SceneObject;
using Engine::Vector3;

// Small enough to sit inside one cell: it only has to touch the cell under the item's anchor.
constexpr Engine::Vector2 kTriggerBox{0.1f, 0.1f};

std::shared_ptr<const Engine::AnimatorController> FocusController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        const float t = kTileFocusTime;
        auto clip = Engine::AnimationClip::Create(Tidewold::GFocusTile::StateFocus, t);
        // Size and opacity move together: at 0.4 s the outline is 1.1 times as large and at 0.55
        // opacity. First and last keys are equal, so the loop has no jump.
        clip->Scale({{0, Vector3{1, 1, 1}}, {t / 2, Vector3{1.1f, 1.1f, 1}}, {t, Vector3{1, 1, 1}}})
            .Alpha({{0, 1}, {t / 2, 0.55f}, {t, 1}});
        auto c = Engine::AnimatorController::Create("TileFocus");
        // The state takes its name from GFocusTile, so that the script can play it by the same
        // constant.
        c->State(Tidewold::GFocusTile::StateFocus, clip, true);
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}

} // namespace

void BuildDragTargeting() {
    SceneObject::Create("GWoldTouch")->AddComponent<Tidewold::GWoldTouch>();

    auto* marker = SceneObject::Create("GFocusTile");
    auto* outline = marker->AddComponent<Engine::SpriteRenderer>();
    outline->SetSpriteName(kTileFocusSprite);
    outline->SetSortingLayerID(Engine::SortingLayer::Goods);
    // The marker shares the layer of the items, so they must use orders above 0 to be drawn over
    // it.
    outline->SetSortingOrder(0);
    outline->SetColor(Tidewold::GFocusTile::ColorValid);
    auto* anim = marker->AddComponent<Engine::Animator>();
    anim->SetController(FocusController());
    marker->AddComponent<Tidewold::GFocusTile>()->anim = anim;

    auto* trigger = SceneObject::Create("GFocusTrigger");
    auto* box = trigger->AddComponent<Engine::BoxCollider2D>();
    box->SetSize(kTriggerBox);
    box->SetIsTrigger(true);
    // The trigger is there for overlaps only; as a touch target it would catch touches meant for
    // what lies under it.
    box->RaycastTarget = false;
    trigger->AddComponent<Tidewold::GFocusTrigger>();
}

} // namespace Content::Scenes
