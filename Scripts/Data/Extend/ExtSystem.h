#pragma once
#include <cstdint>
#include <string>
#include <type_traits>

namespace Tidewold {

class ExtSystem {
public:
    // Minutes and seconds below one hour ("59:59"), hours, minutes and seconds from one hour on
    // ("01:00:00", "100:00:00"); a negative time counts as 0.
    static std::string TimerToHHmmSS(int64_t seconds);

    template <class E> static int IntV(E value) {
        static_assert(std::is_enum_v<E>, "IntV takes an enumeration value");
        return static_cast<int>(value);
    }
};

} // namespace Tidewold
