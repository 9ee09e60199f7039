#pragma once

namespace Kelvo {

// A minimal count-down loop: checks isStopped once a second of real time and ends when it is set.
class Timer {
public:
    static inline bool isStopped = false;
    static void CountDown();
};

} // namespace Kelvo
