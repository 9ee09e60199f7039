#pragma once
#include "Engine/Core/Log.h"

#include <exception>
#include <string_view>
#include <utility>

namespace Engine {

// Every call from the engine into game code goes through here: an exception is logged with where it
// came from and the frame goes on. Returns false when the call threw.
template <typename F> bool Guard(std::string_view origin, F&& f) noexcept {
    try {
        std::forward<F>(f)();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Exception in {}: {}", origin, e.what());
    } catch (...) {
        Log::Error("Exception in {}: unknown exception", origin);
    }
    return false;
}

} // namespace Engine
