#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Engine {
class Camera;
}

namespace Tidewold {

// Two fingers pinch the map camera's size; each frame after the pinch the held item's hold gesture
// is checked, so a second finger landing cancels the hold.
class GTouchZoom : public Kelvo::MonoSingleton<GTouchZoom> {
public:
    // Pinch: world units the fingers move apart for one unit less of camera size.
    static constexpr float PinchRatio = -5.f;

    // Both fingers' start points are recorded.
    bool isInit = false;
    // The two fingers' world points in the last frame.
    Engine::Vector3 touch1;
    Engine::Vector3 touch2;
    // The map camera, taken from GWoldCamera at start.
    Engine::Ref<Engine::Camera> _camera;

    // More than one finger is down. Read live, so a move in the frame a second finger lands already
    // counts as a pinch.
    bool isMulTap() const;

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Camera* MapCamera();
    Engine::Vector3 FingerWorld(Engine::Camera& cam, int index) const;
};

} // namespace Tidewold
