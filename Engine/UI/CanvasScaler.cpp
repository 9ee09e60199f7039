/*
 * Derives a canvas scale factor from a fixed setting or a reference resolution.
 */
#include "Engine/UI/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float CanvasScaler::ScaleFactorFor(float screenWidth, float screenHeight) const {
    if (UiScaleMode == ScaleMode::ConstantPixelSize) return ScaleFactor;
    // Zero or negative sizes have no usable ratio or logarithm.
    if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.f;
    float fw = screenWidth / ReferenceResolution.x;
    float fh = screenHeight / ReferenceResolution.y;
    switch (ScreenMatchMode) {
    case MatchMode::Expand:
        return std::min(fw, fh);
    case MatchMode::Shrink:
        return std::max(fw, fh);
    case MatchMode::MatchWidthOrHeight: {
        float t = std::clamp(MatchWidthOrHeight, 0.f, 1.f);
        // At match 0.5, fw 2 and fh 1 give 2 to the power 0.5, about 1.41.
        return std::exp2(std::log2(fw) * (1 - t) + std::log2(fh) * t);
    }
    }
    return 1.f;
}

} // namespace Engine
