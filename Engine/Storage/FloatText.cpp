/*
 * Tries 6 to 9 significant digits until the text reads back as the same float; nine are enough for
 * any finite one.
 */
#include "Engine/Storage/FloatText.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Engine {

double FloatText::Shortest(float value) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(value)) return 0.0;
    char buf[32];
    for (int precision = 6; precision <= 9; ++precision) {
        std::snprintf(buf, sizeof buf, "%.*g", precision, static_cast<double>(value));
        if (std::strtof(buf, nullptr) == value) return std::strtod(buf, nullptr);
    }
    return static_cast<double>(value);
}

} // namespace Engine
