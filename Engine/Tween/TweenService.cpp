#include "Engine/Tween/TweenService.h"

#include "Engine/Anim/AnimatorSystem.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Loop.h"

#include <algorithm>

namespace Engine {

TweenService::TweenService() {
    // Animators step before tweens in the same phase: their hook has to be added first.
    Loop::Get().GetService<AnimatorSystem>();
    m_Hook = Loop::Get().AddHook(FramePhase::Animate, [this] {
        Loop& l = Loop::Get();
        Step(l.DeltaTime(), l.UnscaledDeltaTime());
    });
}

TweenService::~TweenService() {
    if (Loop::Exists()) Loop::Get().RemoveHook(m_Hook);
}

void TweenService::Add(const std::shared_ptr<TweenCore>& tween) {
    if (!tween) return;
    (m_Stepping ? m_Added : m_Active).push_back(tween);
}

void TweenService::CompleteNow(TweenCore& t) {
    if (t.Running) {
        // Its own step is running (a callback asked): the step finishes it when it returns.
        t.CompleteRequested = true;
        return;
    }
    do {
        t.CompleteRequested = false;
        t.Running = true;
        bool ok = false;
        Guard("tween completion", [&] { ok = t.GotoEnd(); });
        t.Running = false;
        if (!ok) break;
    } while (t.CompleteRequested && !t.Killed);
    t.Killed = true;
}

void TweenService::Kill(TweenCore& t, bool complete) {
    if (t.Killed) return;
    if (complete)
        CompleteNow(t);
    else
        t.Killed = true;
}

void TweenService::Step(float dt, float udt) {
    m_Stepping = true;
    const size_t n = m_Active.size();
    for (size_t i = 0; i < n; ++i) {
        TweenCore& t = *m_Active[i];
        if (t.Killed || t.Nested) continue;
        t.Running = true;
        bool ok = false;
        const double to = t.Elapsed() + (t.Unscaled ? udt : dt);
        // A target that throws loses its tween; the other tweens run on.
        Guard("tween step", [&] { ok = t.Goto(to); });
        t.Running = false;
        if (!ok) {
            t.Killed = true; // a target is gone: dropped without a word
            continue;
        }
        if (t.CompleteRequested && !t.Killed) CompleteNow(t);
        if (t.IsCompleted()) t.Killed = true;
    }
    m_Stepping = false;
    std::erase_if(m_Active, [](const std::shared_ptr<TweenCore>& t) { return t->Killed || t->Nested; });
    if (!m_Added.empty()) {
        for (auto& t : m_Added)
            if (!t->Killed && !t->Nested) m_Active.push_back(std::move(t));
        m_Added.clear();
    }
}

int TweenService::Kill(const std::function<bool(TweenCore&)>& match, bool complete) {
    // Matches first, then kills: completing one may run callbacks that make or kill others.
    std::vector<std::shared_ptr<TweenCore>> hits;
    for (auto* list : {&m_Active, &m_Added})
        for (auto& t : *list)
            if (!t->Killed && !t->Nested && match(*t)) hits.push_back(t);
    int killed = 0;
    for (auto& t : hits) {
        if (t->Killed) continue;
        Kill(*t, complete);
        ++killed;
    }
    if (!m_Stepping) std::erase_if(m_Active, [](const std::shared_ptr<TweenCore>& t) { return t->Killed; });
    return killed;
}

int TweenService::ActiveCount() const {
    int n = 0;
    for (auto* list : {&m_Active, &m_Added})
        for (auto& t : *list)
            if (!t->Killed && !t->Nested) ++n;
    return n;
}

bool TweenService::Any(const std::function<bool(const TweenCore&)>& match) const {
    for (auto* list : {&m_Active, &m_Added})
        for (auto& t : *list)
            if (!t->Killed && !t->Nested && match(*t)) return true;
    return false;
}

void TweenService::SetCapacity(int tweens, int sequences) {
    m_Active.reserve(static_cast<size_t>(std::max(0, tweens) + std::max(0, sequences)));
}

} // namespace Engine
