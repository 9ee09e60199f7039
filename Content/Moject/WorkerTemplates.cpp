/*
 * Builds the HUD's worker counter and the worker avatars, and wires both to the GWoldWorker pool
 * that drives them. BuildWorkers makes the counter plate with icon, number and hire button, then
 * the countdown plate below it, storing the parts in the pool's fields. The avatars come last, as
 * inactive children of the pool's own object, and share one animation controller. The worker icon
 * is returned so that the caller can hand it to the top bar.
 */
#include "Content/Moject/WorkerTemplates.h"

#include "Content/Active/ActiveTemplates.h"
#include "Content/Framework/TemplateParts.h"
#include "Engine/Anim/AnimationClip.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Anim/AnimatorController.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/UI/UIAtlas.h"
#include "Runtime/UI/UIButton.h"
#include "Scripts/Game/Tooltip/GTipWorker.h"
#include "Scripts/Moject/GWoldWorker.h"

#include <fmt/format.h>

#include <memory>
#include <string>

namespace Content::Moject {

namespace {

using Framework::Child;
using Framework::Label;

constexpr const char* kWorkState = "Work";
// The name is used twice, for the avatar's child object and as the target of the clip's rotation.
// Both must stay the same, or the animation finds nothing to turn.
constexpr const char* kBody = "Body";

// A hammering wiggle of the body about its feet; its start is the cycle event.
std::shared_ptr<const Engine::AnimatorController> WorkController() {
    static const std::shared_ptr<const Engine::AnimatorController> shared = [] {
        auto clip = Engine::AnimationClip::Create("WorkerWork", kWorkCycle);
        // The body leans to -14 degrees at 0.15 s, back through 0 to 8 at 0.45 s, and rests at 0
        // when the cycle ends, so the loop has no jump. The last key is kWorkCycle, which must
        // therefore stay above 0.45 to keep the keys in order.
        clip->Rotation({{0, 0}, {0.15f, -14}, {0.3f, 0}, {0.45f, 8}, {kWorkCycle, 0}}, kBody)
            .Event(0, "OnAnimBegin");
        auto c = Engine::AnimatorController::Create("WorkerWork");
        c->State(kWorkState, clip, true);
        return c;
    }();
    return shared;
}

// The root carries animator, script and sound, and only the child "Body" carries the sprite. The
// wiggle turns the child alone, so the root can be placed on an item without the animation
// disturbing it.
Tidewold::GTipWorker* BuildAvatar(int index, Engine::SceneObject* parent) {
    auto* o = Engine::SceneObject::Create(fmt::format("Worker{}", index).c_str(), parent);
    auto* body = Engine::SceneObject::Create(kBody, o);
    // On the item's right shoulder: the item still shows, and the timer tip under it stays clear.
    body->GetTransform()->SetLocalPosition({0.34f, 0.32f, 0});
    auto* sprite = body->AddComponent<Engine::SpriteRenderer>();
    sprite->SetSpriteName(kSpriteWorkerAvatar);
    sprite->SetSortingLayerID(Engine::SortingLayer::Goods);
    o->AddComponent<Engine::Animator>()->SetController(WorkController());
    auto* worker = o->AddComponent<Tidewold::GTipWorker>();
    worker->mAudio = o->AddComponent<Engine::AudioSource>();
    // Avatars wait inactive until the pool needs one.
    o->SetActive(false);
    return worker;
}

// Unlike Framework::Picture, this puts the image on an object that already exists and makes no
// child. It takes no touches, so they reach the button under it.
Engine::Image* Picture(Engine::SceneObject* o, const char* sprite) {
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSpriteName(sprite);
    image->RaycastTarget = false;
    return image;
}

} // namespace

Engine::Image* BuildWorkers(Engine::SceneObject* hud, Tidewold::GWoldWorker& pool) {
    constexpr Engine::Vector2 size{190, 64};
    auto* o = Engine::SceneObject::Create<Engine::RectTransform>("WorkerCounter", hud);
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    // Anchors and pivot are all the parent's upper left corner, so the position places the
    // counter's own corner: 16 units from the left and 12 below the top bar.
    rt->SetAnchorMin({0, 1});
    rt->SetAnchorMax({0, 1});
    rt->SetPivot({0, 1});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition({16, -Active::kTopBarHeight - 12});

    // The plate is the counter's tap target: it takes the hint arrow away.
    auto* plateObj = Child("Plate", o, size, {0, 0});
    auto* plate = plateObj->AddComponent<Engine::Image>();
    plate->SetSpriteName(Active::kSpriteHudPlate);
    auto* tap = plateObj->AddComponent<Kelvo::UIButton>();
    tap->TargetGraphic = plate;
    tap->isSound = false;
    // The click handler holds a Ref and tests it, so a tap after the pool is gone does nothing.
    Engine::Ref<Tidewold::GWoldWorker> ref(&pool);
    tap->OnClick.Add([ref] {
        if (ref) ref->OnWorkerTap();
    });
    Engine::Image* icon = Picture(Child("Icon", plateObj, {52, 52}, {-size.x * 0.5f + 32, 0}), kSpriteWorkerIcon);
    auto* number = Label(Child("Number", plateObj, {84, 56}, {-4, 0}), 28, {1, 1, 1, 1});
    number->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    number->SetText("2/2");
    pool.number = number;

    // The hire button lies on the plate but has its own image and button, so a tap on the plus
    // goes to it and not to the plate. Its centre is 32 units from the right edge, mirroring the
    // icon on the left.
    auto* addObj = Child("BtnAdd", plateObj, {52, 52}, {size.x * 0.5f - 32, 0});
    auto* add = addObj->AddComponent<Engine::Image>();
    add->SetSpriteName(kSpriteWorkerAdd);
    auto* hire = addObj->AddComponent<Kelvo::UIButton>();
    hire->TargetGraphic = add;
    pool.icoAdd = add;
    pool.button = hire;

    // The hire countdown, on a plate of its own under the counter.
    auto* timerObj = Child("Timer", o, {150, 44}, {-size.x * 0.5f + 75 + 20, -56});
    auto* countdown = timerObj->AddComponent<Kelvo::UIAtlas>();
    countdown->bg = Picture(timerObj, Active::kSpriteHudPlate);
    countdown->label = Label(Child("Label", timerObj, {140, 40}, {0, 0}), 22, {1, 0.92f, 0.4f, 1});
    countdown->label->SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
    timerObj->SetActive(false);
    pool.timer = countdown;

    // The avatars are appended as Worker0 to Worker2, so calling this twice for one pool would
    // leave six in the list.
    for (int i = 0; i < kWorkerAvatars; ++i) pool.gTipWorkers.emplace_back(BuildAvatar(i, pool.GetObject()));
    return icon;
}

} // namespace Content::Moject
