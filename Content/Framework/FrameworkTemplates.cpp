#include "Content/Framework/FrameworkTemplates.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Runtime/Mono/MonoDeSpawn.h"
#include "Runtime/View/UIDialog.h"

#include <memory>

namespace Content::Framework {

namespace {
std::shared_ptr<const Engine::AnimatorController> DialogController() {
    static const std::shared_ptr<const Engine::AnimatorController> controller = [] {
        auto enter = Engine::AnimationClip::Create("DlgNormalEnter", kDialogEnterTime);
        enter
            ->Scale({{0, {0.85f, 0.85f, 1}}, {0.15f, {1.05f, 1.05f, 1}}, {kDialogEnterTime, {1, 1, 1}}},
                    "Panel")
            .Event(kDialogEnterTime, "OnAnimEnter", 1);
        auto exit = Engine::AnimationClip::Create("DlgNormalExit", kDialogExitTime);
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
    Engine::SceneObject::Create("Panel", &root);
    root.AddComponent<Engine::Animator>()->SetController(DialogController());
}

void RegisterFrameworkTemplates() {
    Engine::Templates::Register(kSamplePooled, [](Engine::SceneObject& o) {
        o.AddComponent<Kelvo::MonoDeSpawn>()->delay = 3;
        Engine::SceneObject::Create("Sprite", &o);
    });
    Engine::Templates::Register(kSampleDialog, [](Engine::SceneObject& o) {
        BuildDialogFrame(o);
        o.AddComponent<Kelvo::UIDialog>();
    });
}

} // namespace Content::Framework
