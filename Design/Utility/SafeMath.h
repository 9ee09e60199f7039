#pragma once
#include <cstdint>
#include <limits>

namespace Tidewold {

// Currency and count arithmetic: 64-bit intermediates, saturated to the 32-bit range, so that a
// tampered save or a large table value never overflows.
struct SafeMath {
    static int Clamp(int64_t v) {
        if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
        if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
        return static_cast<int>(v);
    }
    static int Add(int a, int b) { return Clamp(static_cast<int64_t>(a) + b); }
    static int Mul(int a, int b) { return Clamp(static_cast<int64_t>(a) * b); }
};

} // namespace Tidewold
