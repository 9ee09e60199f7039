#pragma once
#include <cstdint>

namespace Tidewold {

// The "Analy" part of the save tree.
struct MMAnaly {
    int32_t EnergyTime = 0; // times the player ran out of energy, counted up to 10
    int32_t EnergyADTime = 0;

    template <class S, class F> static void Members(S& s, F&& m) {
        m("EnergyTime", s.EnergyTime);
        m("EnergyADTime", s.EnergyADTime);
    }
};

} // namespace Tidewold
