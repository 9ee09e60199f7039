#pragma once
#include <functional>

namespace Engine {

// Runs frames without a window: a fixed number (frames > 0), or until the app quits.
class HeadlessBackend {
public:
    // afterFrame runs after each frame with its number (1-based); returning false stops the run.
    static int Run(int frames, float dt, const std::function<bool(int)>& afterFrame = {});
};

} // namespace Engine
