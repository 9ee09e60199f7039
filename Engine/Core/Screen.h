#pragma once
#include "Engine/Core/Rect.h"

namespace Engine {

// The screen in pixels; the origin of screen coordinates is the bottom-left corner, y up.
class Screen {
public:
    static int Width();
    static int Height();
    // The part of the screen not covered by notches and system bars, in pixels.
    static Rect SafeArea();
    static float Dpi();

    // Set by the backends (window resize) and by tests. A safe area left unset follows the screen size.
    static void Set(int width, int height);
    static void SetSafeArea(const Rect& area);
    static void ResetSafeArea();
};

} // namespace Engine
