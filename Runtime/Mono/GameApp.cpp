/*
 * Publishes the app component in Ins before the base wake-up runs, sets the tween capacity at
 * start, and routes both Destroy overloads through one detach-then-destroy path.
 */
#include "Runtime/Mono/GameApp.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"

namespace Kelvo {

void GameApp::Awake() {
    Ins = this;
    GameAppBase::Awake();
}

void GameApp::Start() {
    Engine::Tweens::SetCapacity(1000, 500);
}

void GameApp::Destroy(Engine::SceneObject* obj) {
    if (!obj) return;
    obj->SetParent(nullptr, true);
    Engine::Destroy(obj);
}

void GameApp::Destroy(Engine::Component* component) {
    if (component) Destroy(component->GetObject());
}

} // namespace Kelvo
