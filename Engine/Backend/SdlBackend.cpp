/*
 * Runs the engine in a desktop window through SDL. Each pass of the loop polls events into the
 * input layer, the screen size and the application state, lets the mouse pinch move its fingers,
 * steps the engine, draws and then waits out the rest of the frame. The left button and the pinch
 * both use pointer 0, so the loop lets only one of them be active at a time. Setup failures return
 * 1 after undoing what was already created.
 */
#include "Engine/Backend/SdlBackend.h"

#include "Engine/Backend/MousePinch.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Engine.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Screen.h"
#include "Engine/Input/Input.h"
#include "Engine/Render/Camera.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {
SdlBackend::DrawFn g_Draw;

// SDL counts y down from the top, the input layer up from the bottom: in a screen 600 high, y 100
// becomes 500.
Vector2 ToScreen(int x, int y) {
    return {static_cast<float>(x), static_cast<float>(Screen::Height() - y)};
}

bool IsBackKey(SDL_Keycode k) {
    return k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
}
} // namespace

bool SdlBackend::DisplayAvailable() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as no display.
    return (x && *x) || (w && *w);
}

void SdlBackend::SetDraw(DrawFn draw) {
    // The function is shared by all runs and read each frame; while it is empty, Run only clears
    // the screen.
    g_Draw = std::move(draw);
}

void SdlBackend::ClearWithCamera(SDL_Renderer* renderer) {
    // Black stands in when there is no main camera.
    Color c = Color::Black();
    if (Camera* cam = Camera::Main()) c = cam->BackgroundColor;
    SDL_SetRenderDrawColor(renderer, Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), 255);
    SDL_RenderClear(renderer);
}

int SdlBackend::Run(const SdlOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("SDL could not start the video system: {}", SDL_GetError());
        return 1;
    }
    // Set before the renderer is made, since SDL reads the batching hint at its creation.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // Stops SDL from making touch events out of the mouse and mouse events out of touches, so one
    // press does not arrive twice.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_Window* window = SDL_CreateWindow(options.Title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          options.WindowWidth, options.WindowHeight, SDL_WINDOW_RESIZABLE);
    if (!window) {
        Log::Error("SDL could not open a window: {}", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    // Without an accelerated renderer the software one is tried before giving up.
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        Log::Error("SDL could not make a renderer: {}", SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_Quit();
        return 1;
    }

    auto syncSize = [&] {
        int w = 0, h = 0;
        // A size event that arrives while the window is minimised must not bring back a real size,
        // so the screen stays at 0 by 0.
        if (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) {
            Screen::Set(0, 0);
            return;
        }
        SDL_GetRendererOutputSize(renderer, &w, &h);
        Screen::Set(w, h);
    };
    // The screen needs its size before the first step, whether or not a size event arrives.
    syncSize();
    if (Application::NeverSleep()) SDL_DisableScreenSaver();

    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    uint64_t last = SDL_GetPerformanceCounter();
    const double frameTarget = 1.0 / 60.0;
    bool leftDown = false;
    MousePinch pinch;
    int frame = 0;

    while (!Application::IsQuitRequested()) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
            case SDL_QUIT: Application::Quit(); break;
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: syncSize(); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    Screen::Set(0, 0);
                    Application::NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    syncSize();
                    Application::NotifyPause(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED: Application::NotifyFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Application::NotifyFocus(false); break;
                default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // A left press during a pinch is dropped. leftDown then stays false, so the
                // matching moves and release are ignored too and pointer 0 remains with the pinch.
                if (ev.button.button == SDL_BUTTON_LEFT && !pinch.Active()) {
                    leftDown = true;
                    Input::InjectPointerDown(0, ToScreen(ev.button.x, ev.button.y));
                } else if (ev.button.button == SDL_BUTTON_RIGHT && !leftDown) {
                    pinch.RightDown(ToScreen(ev.button.x, ev.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                if (leftDown) Input::InjectPointerMove(0, ToScreen(ev.motion.x, ev.motion.y));
                pinch.RightMove(ToScreen(ev.motion.x, ev.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // Acts only on a press that was passed on, so downs and ups of pointer 0 stay
                // paired.
                if (ev.button.button == SDL_BUTTON_LEFT && leftDown) {
                    leftDown = false;
                    Input::InjectPointerUp(0, ToScreen(ev.button.x, ev.button.y));
                } else if (ev.button.button == SDL_BUTTON_RIGHT) {
                    pinch.RightUp();
                }
                break;
            case SDL_MOUSEWHEEL:
                if (!leftDown) {
                    int mx = 0, my = 0;
                    SDL_GetMouseState(&mx, &my);
                    // A flipped wheel reports the opposite sign, so it is negated to keep wheel up
                    // as spreading.
                    pinch.Wheel(ToScreen(mx, my), ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -ev.wheel.y : ev.wheel.y);
                }
                break;
            case SDL_KEYDOWN:
                // Held keys repeat their down event; only the first counts as a press.
                if (!ev.key.repeat && IsBackKey(ev.key.keysym.sym)) Input::InjectKeyDown(KeyCode::Escape);
                break;
            case SDL_KEYUP:
                if (IsBackKey(ev.key.keysym.sym)) Input::InjectKeyUp(KeyCode::Escape);
                break;
            default: break;
            }
        }
        // Runs after all events of the frame are queued and before Step, so the engine sees the
        // finger changes in this same frame.
        pinch.Frame();

        uint64_t now = SDL_GetPerformanceCounter();
        double dt = static_cast<double>(now - last) / freq;
        last = now;
        // A long stall, such as a window being dragged, reaches the engine as at most one second.
        Step(static_cast<float>(std::min(dt, 1.0)));
        ++frame;

        if (g_Draw)
            g_Draw(renderer);
        else
            ClearWithCamera(renderer);
        SDL_RenderPresent(renderer);

        // Checked after drawing, so a limit of 3 presents three frames before the loop ends.
        if (options.Frames > 0 && frame >= options.Frames) Application::Quit();
        double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        // Caps the rate near 60 frames a second even without vsync: 10 ms spent leaves about 6.67
        // ms, cut to a 6 ms delay.
        if (spent < frameTarget) SDL_Delay(static_cast<uint32_t>((frameTarget - spent) * 1000.0));
    }

    // Torn down in reverse order of creation.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}

} // namespace Engine
