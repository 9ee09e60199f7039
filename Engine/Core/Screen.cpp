/*
 * Holds the screen size and an optional safe area in one process-wide state, which starts at 720
 * by 1280 with no safe area.
 */
#include "Engine/Core/Screen.h"

#include <optional>

namespace Engine {

namespace {
struct ScreenState {
    int W = 720, H = 1280;
    std::optional<Rect> Safe;
};
ScreenState& S() {
    static ScreenState s;
    return s;
}
} // namespace

int Screen::Width() {
    return S().W;
}

int Screen::Height() {
    return S().H;
}

Rect Screen::SafeArea() {
    auto& s = S();
    return s.Safe ? *s.Safe : Rect(0, 0, static_cast<float>(s.W), static_cast<float>(s.H));
}

float Screen::Dpi() {
    return 160.f;
}

void Screen::Set(int width, int height) {
    // Negative sizes are stored as 0.
    S().W = width < 0 ? 0 : width;
    S().H = height < 0 ? 0 : height;
}

// Once set, the area does not follow later size changes until ResetSafeArea is called.
void Screen::SetSafeArea(const Rect& area) {
    S().Safe = area;
}

void Screen::ResetSafeArea() {
    S().Safe.reset();
}

} // namespace Engine
