#pragma once
#include "Engine/Tween/SequenceCore.h"
#include "Engine/Tween/Tween.h"

#include <functional>

namespace Engine {

// A handle to a sequence: tweens one after another (Append), alongside the last appended one (Join) or
// at a time (Insert), with intervals and callbacks between. It starts playing on its own, runs in linear
// time, loops by restarting, and is killed when it completes. A tween placed in a sequence is run by it
// (its own delay, loops and callbacks included) and can no longer be killed on its own. Building is done
// before the first frame step; what is added after the sequence started is refused.
class Sequence : public Tween {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    // The settings of Tween, returning the sequence.
    Sequence& SetDelay(float seconds) { Tween::SetDelay(seconds); return *this; }
    Sequence& SetLoops(int loops, LoopType type = LoopType::Restart) { Tween::SetLoops(loops, type); return *this; }
    Sequence& SetId(TweenId id) { Tween::SetId(id); return *this; }
    Sequence& SetTarget(const Object* target) { Tween::SetTarget(target); return *this; }
    Sequence& SetUnscaled(bool unscaled = true) { Tween::SetUnscaled(unscaled); return *this; }
    Sequence& OnComplete(std::function<void()> callback) { Tween::OnComplete(std::move(callback)); return *this; }

private:
    explicit Sequence(std::shared_ptr<SequenceCore> core) : Tween(std::move(core)) {}
    SequenceCore* Seq() const { return static_cast<SequenceCore*>(m_Core.get()); }
    bool Place(double at, const Tween& tween, bool setsJoinPoint);
};

} // namespace Engine
