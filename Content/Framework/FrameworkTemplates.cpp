/*
 * Builds the skeleton shared by dialogs, the toast and two sample templates. A dialog builder
 * calls BuildDialogFrame first, fills the "Panel" child it creates and then adds its own dialog
 * component. The frame's animator uses one controller common to all dialogs; its clips scale the
 * panel and report their end through events. The names of the panel, the states and the trigger
 * tie these pieces together and must stay in step.
 */
#include "Content/Framework/FrameworkTemplates.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Runtime/Mono/MonoDeSpawn.h"
#include "Runtime/Toast/UIToast.h"
#include "Runtime/View/UIDialog.h"

#include <memory>

namespace Content::Framework {

namespace {
// The controller is built on the first call and kept in a function-local static, so all dialogs
// share one object. It is handed out as const because a change for one dialog would show in the
// others.
std::shared_ptr<const Engine::AnimatorController> DialogController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto enter = Engine::AnimationClip::Create("DlgNormalEnter", kDialogEnterTime);
        // The panel grows from 85 % to 105 % in 0.15 s and settles at 100 % at 0.25 s. The event
        // uses the same constant as the last key, so it fires when the panel has reached its final
        // size.
        enter
            ->Scale({{0, {0.85f, 0.85f, 1}}, {0.15f, {1.05f, 1.05f, 1}}, {kDialogEnterTime, {1, 1, 1}}},
                    "Panel")
            .Event(kDialogEnterTime, "OnAnimEnter", 1);
        auto exit = Engine::AnimationClip::Create("DlgNormalExit", kDialogExitTime);
        // Starts at scale 1, where the enter clip ends, so a fully opened dialog closes without a
        // jump.
        exit->Scale({{0, {1, 1, 1}}, {kDialogExitTime, {0.85f, 0.85f, 1}}}, "Panel")
            .Event(kDialogExitTime, "OnAnimExit", 1);
        auto c = Engine::AnimatorController::Create("Dialog");
        c->State("DlgNormalEnter", enter)
            .State("DlgNormalExit", exit)
            .Transition("", "AnimExit", "DlgNormalExit");
        return std::shared_ptr<const Engine::AnimatorController>(c);
    }();
    return controller;
}
} // namespace

void BuildDialogFrame(Engine::SceneObject& root) {
    // Template roots are plain transforms, so the dimmed background is a stretched child.
    auto* bg = Engine::SceneObject::Create<Engine::RectTransform>("Background", &root);
    auto* rt = bg->GetTransformAs<Engine::RectTransform>();
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({4000, 4000}); // beyond any screen, whatever the parent's rectangle
    bg->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.6f});
    // The image keeps its raycast target, so the button catches taps outside the panel. With no
    // transition the dimming does not change colour when pressed.
    bg->AddComponent<Engine::Button>()->Transition = Engine::Selectable::TransitionMode::None;
    // Created after the background, so it draws over it and takes taps first. The clips find it by
    // this name, and so do the dialog builders through FindChild.
    Engine::SceneObject::Create<Engine::RectTransform>("Panel", &root);
    root.AddComponent<Engine::Animator>()->SetController(DialogController());
}

namespace {
void BuildToast(Engine::SceneObject& o) {
    // The group's alpha covers the plate and the label together, so the toast can fade as one
    // through the canvas field set below.
    auto* group = o.AddComponent<Engine::CanvasGroup>();
    group->SetAlpha(0);
    group->BlocksRaycasts = false; // a toast never takes a tap
    auto* plate = Engine::SceneObject::Create<Engine::RectTransform>("Plate", &o);
    plate->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({560, 90});
    plate->AddComponent<Engine::Image>()->SetColor({0, 0, 0, 0.75f});
    auto* lbl = Engine::SceneObject::Create<Engine::RectTransform>("Label", plate);
    // Leaves a margin of 20 units at each side of the 560 wide plate and 5 above and below.
    lbl->GetTransformAs<Engine::RectTransform>()->SetSizeDelta({520, 80});
    auto* text = lbl->AddComponent<Engine::Text>();
    text->SetFontSize(30);
    text->SetAlignment(Engine::TextAnchor::MiddleCenter);
    auto* toast = o.AddComponent<Kelvo::UIToast>();
    toast->label = text;
    toast->canvas = group;
}
} // namespace

void RegisterFrameworkTemplates() {
    Engine::Templates::Register(kSamplePooled, [](Engine::SceneObject& o) {
        o.AddComponent<Kelvo::MonoDeSpawn>()->delay = 3;
        Engine::SceneObject::Create("Sprite", &o);
    });
    Engine::Templates::Register(kToast, BuildToast);
    Engine::Templates::Register(kSampleDialog, [](Engine::SceneObject& o) {
        BuildDialogFrame(o);
        o.AddComponent<Kelvo::UIDialog>();
    });
}

} // namespace Content::Framework
