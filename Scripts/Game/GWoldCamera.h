#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Camera.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Engine {
struct PointerEventData;
} // namespace Engine

namespace Tidewold {

// Drives the orthographic camera over the map. Callers set a target position or size and the camera
// glides towards both every late frame, the target kept so the view never shows past the map
// background. While a held item is dragged near a screen edge the target scrolls by itself.
class GWoldCamera : public Kelvo::MonoSingleton<GWoldCamera> {
public:
    static constexpr float orthoMin = 3.4f;
    static constexpr float orthoMax = 7.6f;
    // Width and height of each edge-scroll margin, as parts of the screen's.
    static constexpr float boundMargin = 0.125f;
    // Edge scrolling speed in world units a second.
    static constexpr float boundRate = 5.f;
    static constexpr float moveGlide = 8.f;
    static constexpr float sizeGlide = 10.f;

    // Where the camera glides to; only x and y ever change.
    Engine::Vector3 moveTarget{0.f, 0.f, -10.f};
    // The orthographic size the camera glides to.
    float orthoTarget = orthoMin;
    // Edge scrolling: on while a drag move was inside a margin; boundSpeed is added to moveTarget
    // every frame while on.
    bool boundFlag = false;
    Engine::Vector3 boundSpeed{0.f, 0.f, 0.f};

    // The camera on this object, taken when the component wakes; empty before.
    Engine::Camera* Camera() const;

    // Puts target and camera at once where the save left them, or over the first island's centre
    // tile when the save holds none.
    void Restore();
    // Sets moveTarget's x and y; z is ignored.
    void SetTarget(Engine::Vector3 p);
    // orthoTarget += d, kept in orthoMin .. orthoMax; a d that is not a number changes nothing.
    void DeltaOrthographic(float d);
    // The edge-scroll test of a drag move at the pointer's screen position.
    void CheckBounds(const Engine::PointerEventData& e);
    void SetBoundsMove(bool flag, Engine::Vector3 speed);
    // Keeps moveTarget where the view at the camera's current size stays on the map background; an
    // axis on which the view is wider than the map is centred.
    void JudgeMoveTarget();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void LateUpdate() override;

private:
    // Empty once the camera component is gone.
    Engine::Ref<Engine::Camera> m_Camera;
};

} // namespace Tidewold
