#pragma once
#include <cstdint>

namespace Tidewold {

// The "Profile" part of the save tree: balances, exp and level, and the worker count with the end
// time of a hired extra worker. Balances change only through the HUD's profile service; this record
// only holds the numbers.
class OwnProfile {
public:
    int32_t Exp = 0;
    int32_t Magic = 0;
    int32_t Level = 0; // saved, but derived from Exp at every load
    int32_t Worker = 0;
    int64_t Employ = 0; // Unix seconds at which the hired worker leaves
    int32_t Coin = 0;
    int32_t Gem = 0;
    int32_t Energy = 0;

    // The profile of the tree in use.
    static OwnProfile& Ins();

    void OnRestored();
    // One more worker, never more than 2 this way.
    void WorkerByRecycle();
    void WorkerAdd(int64_t seconds);
    // 2, or 3 while the hired worker's time runs.
    void WorkerRefresh();

    template <class S, class F> static void Members(S& s, F&& m) {
        m("Exp", s.Exp);
        m("Magic", s.Magic);
        m("Level", s.Level);
        m("Worker", s.Worker);
        m("Employ", s.Employ);
        m("Coin", s.Coin);
        m("Gem", s.Gem);
        m("Energy", s.Energy);
    }
};

} // namespace Tidewold
