/*
 * Stores vectors as whole numbers scaled by a power of ten and restores them by dividing. Extra
 * digits are cut off, not rounded: 1.2349 saves as 1234 at three places and returns as 1.234.
 */
#include "Scripts/Data/Extend/ExtVector.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace Tidewold {

namespace {
float TruncToInt(float product) {
    constexpr float lowest = -2147483648.f; // -2^31, exact in single precision
    // Casting an out-of-range float to int32_t is undefined, so such values, and NaN, become
    // lowest.
    if (!(product >= lowest && product < -lowest)) return lowest;
    // Through an integer, so -0 comes back as +0.
    return static_cast<float>(static_cast<int32_t>(product));
}

float Pow10(int n) { return std::pow(10.f, static_cast<float>(n)); }
} // namespace

Engine::Vector2 ExtVector::SaveN3(Engine::Vector2 v) {
    return {TruncToInt(v.x * 1000.f), TruncToInt(v.y * 1000.f)};
}

Engine::Vector2 ExtVector::RestoreN3(Engine::Vector2 v) { return {v.x / 1000.f, v.y / 1000.f}; }

Engine::Vector2 ExtVector::SaveNX(Engine::Vector2 v, int n) {
    float f = Pow10(n);
    return {TruncToInt(v.x * f), TruncToInt(v.y * f)};
}

Engine::Vector2 ExtVector::RestoreNX(Engine::Vector2 v, int n) {
    float f = Pow10(n);
    return {v.x / f, v.y / f};
}

} // namespace Tidewold
