#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Vector2.h"

namespace Engine {

// The scale factor of a screen-space canvas on the same object: constant, or fitted from a reference
// resolution. With MatchWidthOrHeight the factor blends (in log space) between fitting the width
// (Match 0) and fitting the height (Match 1).
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class MatchMode { MatchWidthOrHeight, Expand, Shrink };

    ScaleMode UiScaleMode = ScaleMode::ConstantPixelSize;
    float ScaleFactor = 1.f;
    Vector2 ReferenceResolution{720.f, 1280.f};
    MatchMode ScreenMatchMode = MatchMode::MatchWidthOrHeight;
    float MatchWidthOrHeight = 0.f;
    float ReferencePixelsPerUnit = 100.f;

    // Canvas units to pixels on a screen of that size.
    float ScaleFactorFor(float screenWidth, float screenHeight) const;
};

} // namespace Engine
