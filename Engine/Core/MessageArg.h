#pragma once
#include <string>
#include <variant>

namespace Engine {

// The one argument of a message sent by name (animation events pass an int).
using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

inline int MessageInt(const MessageArg& a, int def = 0) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    return def;
}

inline bool MessageBool(const MessageArg& a, bool def = false) {
    if (auto* b = std::get_if<bool>(&a)) return *b;
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    return def;
}

} // namespace Engine
