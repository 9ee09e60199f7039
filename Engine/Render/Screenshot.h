#pragma once
#include <string>

struct SDL_Surface;

namespace Engine {

// The current frame drawn through SDL's software renderer at the screen size: no display needed.
class Screenshot {
public:
    // A new RGBA surface (the caller frees it), or nullptr.
    static SDL_Surface* Render();
    // Writes the frame as a PNG file (through a temporary file and a rename).
    static bool Capture(const std::string& path);
};

} // namespace Engine
