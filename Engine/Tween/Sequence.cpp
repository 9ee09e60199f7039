/*
 * Builds a sequence by turning each chained call into a time on the core's timeline. Create
 * registers the core with TweenService at once; tweens then pass the checks in Place, while
 * intervals and callbacks go to the core directly. On an empty handle the building calls do
 * nothing and still return the sequence.
 */
#include "Engine/Tween/Sequence.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Tween/TweenService.h"

namespace Engine {

Sequence Sequence::Create() {
    auto core = std::make_shared<SequenceCore>();
    core->Curve = Ease::Linear;
    Loop::Get().GetService<TweenService>().Add(core);
    return Sequence(core);
}

bool Sequence::Place(double at, const Tween& tween, bool setsJoinPoint) {
    if (!m_Core) return false;
    const auto& child = tween.Core();
    if (!child) return false;
    const char* refused = nullptr;
    if (child == m_Core || (child->Root() == m_Core->Root()))
        refused = "a sequence cannot hold itself";
    else if (child->Nested)
        refused = "the tween is already in a sequence";
    else if (child->Killed || child->IsStarted() || child->Elapsed() > 0)
        refused = "the tween has already started";
    else if (child->Endless())
        refused = "a tween that loops without end";
    else if (m_Core->IsStarted() || m_Core->Elapsed() > 0)
        refused = "the sequence has already started";
    if (refused) {
        Log::Error("Sequence: refused to add a tween: {}", refused);
        return false;
    }
    if (!Seq()->Insert(at, child, setsJoinPoint)) return false;
    // Marked only after the core accepted it, so a refused tween can still go into another
    // sequence.
    child->Nested = true;
    child->Parent = m_Core;
    return true;
}

Sequence& Sequence::Append(const Tween& tween) {
    // After a 2 s tween appended at 0, the next starts at 2 and moves the join point there, so a
    // following Join also starts at 2.
    if (m_Core) Place(Seq()->Length(), tween, true);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (m_Core) Place(Seq()->JoinPoint(), tween, false);
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (m_Core) Place(at, tween, false);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (!m_Core || !Editable("an interval")) return *this;
    // Negative seconds count as 0, so an interval cannot shorten the sequence.
    Seq()->Extend(Seq()->Length() + std::max(0.f, seconds));
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    // A callback takes no time; a tween appended next starts at the same moment, but the callback
    // runs first.
    if (m_Core && Editable("a callback")) Seq()->InsertCallback(Seq()->Length(), std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    if (m_Core && Editable("a callback")) Seq()->InsertCallback(at, std::move(callback));
    return *this;
}

} // namespace Engine
