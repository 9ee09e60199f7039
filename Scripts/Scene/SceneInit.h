#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/SceneManager.h"

#include <memory>

namespace Tidewold {

// The start scene: clears the framework's event table, applies the stored volumes and hands over to
// the loading screen half a second later.
class SceneInit : public Engine::Behaviour {
public:
    static constexpr int SceneIdInit = 0;
    static constexpr int SceneIdLoad = 1;
    static constexpr int SceneIdMajor = 2;

    // The background load of the loading screen; none until started.
    std::shared_ptr<Engine::SceneLoadOperation> optAsync;

    // Starts the held-back load of the loading screen, once.
    void GoSceneLoading();

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
};

} // namespace Tidewold
