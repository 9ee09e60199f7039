#pragma once
#include <cstdint>

namespace Kelvo {

class CommUtil {
public:
    // Note the order: the upper bound first. A random integer from min up to but excluding max when
    // min < max; otherwise min, without drawing.
    static int Random(int max, int min);
    // 0 to 1, both ends included.
    static float Random();
    static int64_t Min(int64_t a, int64_t b) { return a < b ? a : b; }
    static int64_t Max(int64_t a, int64_t b) { return a > b ? a : b; }
};

} // namespace Kelvo
