#pragma once
#include <cstdint>
#include <string_view>

namespace Engine {

// FNV-1a of a name: the same number for the same name in every run and on every machine, so
// whatever is derived from a name (trigger ids, generated colours and tones) stays stable.
constexpr uint32_t NameHash(std::string_view name) {
    uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

} // namespace Engine
