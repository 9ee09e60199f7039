#include "Engine/Tween/SequenceCore.h"

#include "Engine/Core/Guard.h"

#include <limits>

namespace Engine {

double SequenceCore::EventTime(const Item& it) {
    return it.Tween ? it.Start + it.Tween->FullDuration() : it.Start;
}

bool SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween, bool setsJoinPoint) {
    if (m_Started || !tween) return false;
    at = std::max(0.0, at);
    m_Items.push_back({at, tween, {}, false});
    m_Length = std::max(m_Length, at + tween->FullDuration());
    if (setsJoinPoint) m_JoinPoint = at;
    return true;
}

bool SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    if (m_Started) return false;
    at = std::max(0.0, at);
    m_Items.push_back({at, nullptr, std::move(callback), false});
    m_Length = std::max(m_Length, at);
    return true;
}

bool SequenceCore::Apply(int, double local) {
    const double inf = std::numeric_limits<double>::infinity();
    for (;;) {
        // The earliest thing not yet done at or before `local`: a tween's end or a callback.
        double next = inf;
        for (const auto& it : m_Items) {
            if (it.Done) continue;
            double ev = EventTime(it);
            if (ev <= local + kEpsilon && ev < next) next = ev;
        }
        if (next == inf) break;
        // Everything up to that moment, in the order it was put into the sequence.
        for (size_t i = 0; i < m_Items.size(); ++i) {
            Item& it = m_Items[i];
            if (it.Done || it.Start > next + kEpsilon) continue;
            if (!it.Tween) {
                it.Done = true;
                if (it.Callback) Guard("tween sequence callback", it.Callback);
            } else {
                if (!it.Tween->Goto(next - it.Start)) return false;
                if (EventTime(it) <= next + kEpsilon) it.Done = true;
            }
            if (Halted()) return true;
        }
    }
    for (auto& it : m_Items) {
        if (it.Done || !it.Tween || it.Start > local + kEpsilon) continue;
        if (!it.Tween->Goto(local - it.Start)) return false;
        if (Halted()) return true;
    }
    return true;
}

void SequenceCore::RewindItems() {
    // Backwards, so that the first tween of a property leaves its start value in place.
    for (auto it = m_Items.rbegin(); it != m_Items.rend(); ++it) {
        it->Done = false;
        if (it->Tween) it->Tween->Rewind();
    }
}

void SequenceCore::OnNewCycle() {
    RewindItems();
}

void SequenceCore::Rewind() {
    TweenCore::Rewind();
    RewindItems();
}

} // namespace Engine
