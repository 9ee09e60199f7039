/*
 * Chains one-second unscaled calls, each arming the next until it finds isStopped set; every
 * CountDown call made while isStopped is false starts a separate chain.
 */
#include "Runtime/Date/Timer.h"

#include "Engine/Core/Loop.h"

namespace Kelvo {

namespace {
void CheckLater() {
    Engine::Loop::TimedCallOptions opt;
    opt.Unscaled = true;
    Engine::Loop::Get().After(
        nullptr, 1.0f,
        [] {
            if (!Timer::isStopped) CheckLater();
        },
        opt);
}
} // namespace

void Timer::CountDown() {
    if (!isStopped) CheckLater();
}

} // namespace Kelvo
