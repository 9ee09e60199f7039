/*
 * Picks once which screen axis a canvas scaler follows, by comparing the screen's height-to-width
 * ratio with that of the scaler's own reference resolution.
 */
#include "Runtime/Camera/CanvasAdjustM.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/UI/CanvasScaler.h"

namespace Kelvo {

void CanvasAdjustM::Start() {
    Engine::CanvasScaler* scaler = GetComponent<Engine::CanvasScaler>();
    const double w = Engine::Screen::Width(), h = Engine::Screen::Height();
    if (!scaler || scaler->ScreenMatchMode != Engine::CanvasScaler::MatchMode::MatchWidthOrHeight) return;
    const double refW = scaler->ReferenceResolution.x, refH = scaler->ReferenceResolution.y;
    if (w <= 0 || h <= 0 || refW <= 0) return;
    // 0 follows the width, 1 the height: with a 720x1280 reference, 1080x2400 gives 0 and an equal
    // ratio gives 1.
    scaler->MatchWidthOrHeight = h / w > refH / refW ? 0.f : 1.f;
}

} // namespace Kelvo
