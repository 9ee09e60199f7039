/*
 * Registers a scene that holds just a main camera with a background colour and a raycaster for 2D
 * colliders.
 */
#include "Content/Scenes/EmptyScene.h"

#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"

namespace Content::Scenes {

void RegisterEmptyScene(int index) {
    Engine::SceneManager::Register(index, "Empty", [](Engine::Scene&) {
        auto* cam = Engine::SceneObject::Create("Main Camera");
        // The camera stands back at -10, so that objects at depth 0 lie in front of it.
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        auto* c = cam->AddComponent<Engine::Camera>();
        c->IsMainCamera = true;
        c->BackgroundColor = Engine::Color::FromBytes(0x2b, 0x6f, 0x8e);
        cam->AddComponent<Engine::Physics2DRaycaster>();
    });
}

} // namespace Content::Scenes
