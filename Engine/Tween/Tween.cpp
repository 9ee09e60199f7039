/*
 * Passes each setting on to the shared core and returns the handle, so that calls chain; a handle
 * without a core ignores them. Delay, loops and relative go through Editable, because the time
 * already played was laid out with them. The other settings can be written while the tween runs.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Tween/TweenService.h"

namespace Engine {

bool Tween::Editable(const char* what) const {
    if (!m_Core) return false;
    // A tween waiting out its delay has elapsed time but has not started, so both are checked.
    if (m_Core->IsStarted() || m_Core->Elapsed() > 0) {
        Log::Error("Tween: {} after the tween started is ignored", what);
        return false;
    }
    return true;
}

Tween& Tween::SetEase(EaseFn ease) {
    if (m_Core) m_Core->Curve = ease ? ease : Ease::Default;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (Editable("a delay")) m_Core->Delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (!Editable("loops")) return *this;
    if (loops < 0 && m_Core->Nested) {
        Log::Error("Tween: a tween inside a sequence cannot loop without end");
        return *this;
    }
    // Any negative count is stored as -1 and 0 as 1: -5 loops without end, 0 plays once.
    m_Core->Loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
    m_Core->Loop = type;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    if (m_Core) m_Core->Id = id;
    return *this;
}

Tween& Tween::SetTarget(const Object* target) {
    if (m_Core) m_Core->SetTarget(target);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (m_Core) m_Core->Unscaled = unscaled;
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (Editable("relative")) m_Core->Relative = relative;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_Core) m_Core->OnComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!m_Core || m_Core->Killed || !Loop::Exists()) return;
    if (m_Core->Nested) {
        Log::Error("Tween: a tween inside a sequence is killed with its sequence");
        return;
    }
    Loop::Get().GetService<TweenService>().Kill(*m_Core, complete);
}

bool Tween::IsActive() const {
    // Kills are marked on the top-level tween, so a nested one asks its root; completion is its
    // own.
    return m_Core && !m_Core->Root()->Killed && !m_Core->IsCompleted();
}

float Tween::Duration(bool includeLoops) const {
    if (!m_Core) return 0;
    return static_cast<float>(includeLoops ? m_Core->FullDuration() : m_Core->CycleDuration());
}

} // namespace Engine
