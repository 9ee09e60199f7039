/*
 * Enlarges an orthographic camera's half-height once when its aspect is below the reference ratio;
 * otherwise the size stays as it was.
 */
#include "Runtime/Camera/CameraAdjustO.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"

namespace Kelvo {

void CameraAdjustO::Start() {
    Engine::Camera* cam = GetComponent<Engine::Camera>();
    if (!cam) cam = Engine::Camera::Main();
    const int w = Engine::Screen::Width(), h = Engine::Screen::Height();
    if (!cam || w <= 0 || h <= 0 || ManualHeight <= 0) return;
    // On a 720x1600 screen the aspect 0.45 is below 0.5625, so the half-height becomes 3.6 * 1600
    // / 720 = 8.
    if (cam->Aspect() < ManualWidth / ManualHeight)
        cam->OrthographicSize = expectedFieldWidth * static_cast<float>(h) / static_cast<float>(w);
}

} // namespace Kelvo
