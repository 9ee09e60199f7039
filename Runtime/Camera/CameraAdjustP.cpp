/*
 * Multiplies the field of view once by fitted height over reference height, a factor of 1 on
 * screens that are not proportionally taller than the reference.
 */
#include "Runtime/Camera/CameraAdjustP.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Render/Camera.h"

#include <cmath>

namespace Kelvo {

void CameraAdjustP::Start() {
    Engine::Camera* cam = GetComponent<Engine::Camera>();
    const double w = Engine::Screen::Width(), h = Engine::Screen::Height();
    if (!cam || w <= 0 || h <= 0 || ManualWidth <= 0 || ManualHeight <= 0) return;
    double fitted = ManualHeight;
    // A 720x1600 screen gives 720 / 720 * 1600 = 1600, a factor of 1.25, so 60 degrees becomes 75.
    if (h / w > ManualHeight / ManualWidth) fitted = std::nearbyint(ManualWidth / w * h); // halves to even
    cam->FieldOfView = static_cast<float>(cam->FieldOfView * fitted / ManualHeight);
}

} // namespace Kelvo
