/*
 * Turns elapsed time into a loop number and a time within that loop, and hands both to the virtual
 * Apply. Goto starts the tween once its delay is over, plays the loops it passes, shows the
 * current one and finishes after the last. A callback run by Apply can kill or complete the tween,
 * so Halted is asked after each Apply.
 */
#include "Engine/Tween/TweenCore.h"

#include "Engine/Core/Guard.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {
// A long frame over a very short endless sequence must not stall the frame.
constexpr int kMaxCyclesPerStep = 1000;
// Also the time GotoEnd asks for on a finite tween, to land past its last loop.
constexpr double kEndless = 1e15;
} // namespace

void TweenCore::SetTarget(const Object* target) {
    m_TargetKey = target;
    m_Target = Ref<Object>(const_cast<Object*>(target));
    // Tells a tween that never had a target from one whose target is gone; only the second is
    // dropped.
    m_HasTarget = target != nullptr;
}

double TweenCore::FullDuration() const {
    if (Endless()) return kEndless;
    return Delay + CycleDuration() * std::max(1, Loops);
}

TweenCore* TweenCore::Root() {
    TweenCore* t = this;
    while (auto p = t->Parent.lock()) t = p.get();
    return t;
}

bool TweenCore::Halted() {
    TweenCore* r = Root();
    return r->Killed || r->CompleteRequested;
}

bool TweenCore::Start() {
    if (m_Started) return true;
    if (!TargetAlive()) return false;
    m_Started = true;
    return Begin();
}

void TweenCore::Finish() {
    m_Completed = true;
    if (!OnComplete) return;
    // Run a copy: the callback may replace or clear its own handler while it runs.
    auto callback = OnComplete;
    Guard("tween completion callback", callback);
}

bool TweenCore::Goto(double elapsed) {
    if (m_Completed) return true;
    // An earlier time is ignored; going back takes a Rewind.
    m_Elapsed = std::max(m_Elapsed, elapsed);
    if (m_Elapsed + kEpsilon < Delay) return true;
    if (!TargetAlive() || !Start()) return false;

    const double t = std::max(0.0, m_Elapsed - Delay);
    const double d = CycleDuration();
    const int last = Endless() ? std::numeric_limits<int>::max() : std::max(1, Loops) - 1;
    int cycle = 0;
    double local = 0;
    bool done = false;
    if (d <= kEpsilon) {
        cycle = Endless() ? m_Cycle : last;
        local = d;
        done = true;
    } else {
        // With d = 1 and three loops, t = 2.5 gives loop 2 at 0.5, and t = 3 gives c = 3, past the
        // last loop 2, so the tween ends there at local = 1. The epsilon counts a sum that falls
        // just short of a boundary as having reached it.
        double c = std::floor((t + kEpsilon) / d);
        if (!Endless() && c > last) {
            cycle = last;
            local = d;
            done = true;
        } else {
            cycle = static_cast<int>(std::min(c, static_cast<double>(std::numeric_limits<int>::max() - 1)));
            local = std::clamp(t - cycle * d, 0.0, d);
        }
    }

    if (cycle > m_Cycle) {
        if (!NeedsEveryCycle() || cycle - m_Cycle > kMaxCyclesPerStep) {
            m_Cycle = cycle - 1;
            OnNewCycle();
            m_Cycle = cycle;
        }
        // A halt leaves m_Cycle on the loop being played, so a requested completion goes on from
        // that loop.
        while (m_Cycle < cycle) {
            if (!Apply(m_Cycle, d)) return false;
            if (Halted()) return true;
            ++m_Cycle;
            OnNewCycle();
        }
    }
    if (!Apply(cycle, local)) return false;
    if (Halted()) return true;
    if (done) Finish();
    return true;
}

bool TweenCore::GotoEnd() {
    if (m_Completed) return true;
    if (!Endless()) return Goto(kEndless);
    m_Elapsed = std::max(m_Elapsed, static_cast<double>(Delay));
    if (!TargetAlive() || !Start()) return false;
    if (!Apply(m_Cycle, CycleDuration())) return false;
    if (Halted()) return true;
    Finish();
    return true;
}

// m_Started stays set, so Start does not call Begin again and the start values read the first time
// are kept.
void TweenCore::Rewind() {
    m_Elapsed = 0;
    m_Cycle = 0;
    m_Completed = false;
}

} // namespace Engine
