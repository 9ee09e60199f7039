#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/GameAppBase.h"

namespace Engine {
class SceneObject;
class Component;
} // namespace Engine

namespace Kelvo {

class GameApp : public GameAppBase {
public:
    // The app component; the newest one to wake wins.
    inline static Engine::Ref<GameApp> Ins;

    // Detaches the object (or the component's object) from its parent at once and destroys it at the end
    // of the frame; nothing for none.
    static void Destroy(Engine::SceneObject* obj);
    static void Destroy(Engine::Component* component);

protected:
    void Awake() override;
    void Start() override;
};

} // namespace Kelvo
