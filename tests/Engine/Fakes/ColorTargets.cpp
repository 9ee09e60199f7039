/*
 * Logs each message with its integer argument and frame number, and tallies the entries by name.
 */
#include "Engine/Fakes/ColorTargets.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

#include <algorithm>

namespace TestFakes {

bool MessageLog::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    Calls.push_back({std::string(method), Engine::MessageInt(arg, -1), static_cast<int>(Engine::Time::FrameCount())});
    // Comes after the entry is stored, so the message that switches the object off is logged too.
    if (method == "Hide" && Engine::MessageInt(arg) == 1) GetObject()->SetActive(false);
    return true;
}

size_t MessageLog::Count(std::string_view method) const {
    return static_cast<size_t>(std::count_if(Calls.begin(), Calls.end(), [&](const Entry& e) { return e.Method == method; }));
}

} // namespace TestFakes
