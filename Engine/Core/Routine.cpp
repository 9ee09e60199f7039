/*
 * Implements the suspending side of routines: each wait writes into the promise's Wait record what
 * must happen before the routine goes on, while awaiting a child routine hands it to the loop. It
 * also manages who destroys the coroutine frame.
 */
#include "Engine/Core/Routine.h"

#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"

#include <exception>

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown only to reach its message. Once this returns, the coroutine goes to its final
        // suspend point, so an exception ends the routine like a normal return.
        std::rethrow_exception(std::current_exception());
    } catch (const std::exception& e) {
        Log::Error("Exception in routine: {}", e.what());
    } catch (...) {
        Log::Error("Exception in routine: unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = o.m_Handle;
        o.m_Handle = {};
    }
    return *this;
}

Routine::~Routine() {
    // The final suspend keeps a finished frame alive, so whoever holds the handle must destroy it.
    if (m_Handle) m_Handle.destroy();
}

bool Routine::await_suspend(Handle parent) {
    // Moving out leaves this object empty, so its destructor will not destroy the child's frame.
    // Returning false resumes the parent at once.
    return Loop::Get().AwaitChild(parent, std::move(*this));
}

namespace {
// Ready is not touched here; waits that use it set it afterwards.
void SetWait(Routine::Handle h, RoutineWait::Kind kind, double until = 0) {
    auto& w = h.promise().Wait;
    w.WaitKind = kind;
    w.Until = until;
    w.Frame = Loop::Get().FrameCount();
}
} // namespace

void NextFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::NextFrame);
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    // Stored as an absolute time: 1.5 seconds asked for at game time 10 gives 11.5.
    SetWait(h, RoutineWait::Kind::Seconds, Loop::Get().GameTime() + Seconds);
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::Realtime, Loop::Get().UnscaledTime() + Seconds);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    SetWait(h, RoutineWait::Kind::EndOfFrame);
}

void WaitUntil::await_suspend(Routine::Handle h) {
    SetWait(h, RoutineWait::Kind::Until);
    h.promise().Wait.Ready = std::move(Condition);
}

bool WaitAsync::await_ready() const noexcept {
    // A null or already finished operation does not suspend at all.
    return !Operation || Operation->IsDone();
}

void WaitAsync::await_suspend(Routine::Handle h) {
    SetWait(h, RoutineWait::Kind::Until);
    // The lambda holds its own shared pointer, keeping the operation alive while it is polled.
    auto op = Operation;
    h.promise().Wait.Ready = [op] { return op->IsDone(); };
}

} // namespace Engine
