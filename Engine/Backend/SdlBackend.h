#pragma once
#include <functional>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

struct SdlOptions {
    std::string Title = "Tidewold";
    int WindowWidth = 450;
    int WindowHeight = 800;
    int Frames = 0; // > 0: close after that many frames
};

// The desktop window: a steady frame loop, resize and minimise, focus and pause, the mouse as finger 0,
// a two-finger pinch from the wheel or a right-drag (MousePinch), Escape and Backspace as the back key.
class SdlBackend {
public:
    // True when a display can be opened.
    static bool DisplayAvailable();
    static int Run(const SdlOptions& options);

    // Draws one frame into the renderer; the default clears with the main camera's background colour.
    using DrawFn = std::function<void(SDL_Renderer*)>;
    static void SetDraw(DrawFn draw);
    static void ClearWithCamera(SDL_Renderer* renderer);
};

} // namespace Engine
