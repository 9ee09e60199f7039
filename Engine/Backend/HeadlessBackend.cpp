/*
 * Steps the engine with a fixed dt until the frame count is reached, the callback returns false or
 * a quit is requested; counted runs go as fast as they can.
 */
#include "Engine/Backend/HeadlessBackend.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Engine.h"

#include <chrono>
#include <thread>

namespace Engine {

int HeadlessBackend::Run(int frames, float dt, const std::function<bool(int)>& afterFrame) {
    using clock = std::chrono::steady_clock;
    auto next = clock::now();
    for (int i = 1; frames <= 0 || i <= frames; ++i) {
        Step(dt);
        if (afterFrame && !afterFrame(i)) break;
        if (Application::IsQuitRequested()) break;
        if (frames <= 0) {
            // Open-ended runs keep real time.
            next += std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(dt));
            std::this_thread::sleep_until(next);
        }
    }
    return 0;
}

} // namespace Engine
