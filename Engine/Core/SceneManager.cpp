/*
 * Forwards scene registration, loading and lookup to the single Loop, and keeps no state of its
 * own.
 */
#include "Engine/Core/SceneManager.h"

#include "Engine/Core/Loop.h"
#include "Engine/Core/Scene.h"

namespace Engine {

void SceneManager::Register(int index, const std::string& name, SceneBuilder builder) {
    Loop::Get().RegisterScene(index, name, std::move(builder));
}

bool SceneManager::IsRegistered(int index) {
    return Loop::Get().IsSceneRegistered(index);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(int index) {
    return Loop::Get().LoadSceneAsync(index);
}

void SceneManager::LoadScene(int index) {
    // AllowSceneActivation keeps its default of true on this operation, so nothing holds the load
    // back at 0.9.
    auto op = Loop::Get().LoadSceneAsync(index);
    op->SetProgress(0.9f); // nothing to wait for: switch at the end of this frame
}

Scene* SceneManager::ActiveScene() {
    return Loop::Get().ActiveScene();
}

// Needs an active scene, since the pointer is used without a check.
int SceneManager::ActiveSceneIndex() {
    return Loop::Get().ActiveScene()->BuildIndex();
}

} // namespace Engine
