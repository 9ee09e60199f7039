#pragma once
#include "Engine/Core/Object.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenId.h"

#include <functional>
#include <memory>

namespace Engine {

enum class LoopType {
    Restart,     // every loop starts again from the start values
    Yoyo,        // every other loop plays backwards
    Incremental, // every loop goes on from where the last one ended (tweens only)
};

// The state of one tween or sequence. Handles (Tween, Sequence) share it with the tween service, which
// keeps the running top-level ones; a tween placed in a sequence is run by that sequence instead.
//
// Time: `Elapsed` counts from the moment the tween was first stepped, its delay included. Start values
// are read when the delay is over, so a tween appended to a sequence starts from where the one before
// it left off.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    static constexpr double kEpsilon = 1e-6;

    virtual ~TweenCore() = default;

    // ---- settings, fixed before the tween starts ----
    EaseFn Curve = Ease::Default;
    float Delay = 0;
    int Loops = 1; // -1: without end
    LoopType Loop = LoopType::Restart;
    TweenId Id;
    bool Unscaled = false;
    bool Relative = false; // the end value is an offset from the start value
    std::function<void()> OnComplete;

    void SetTarget(const Object* target);
    const Object* TargetKey() const { return m_TargetKey; }

    // One loop, without the delay.
    virtual double CycleDuration() const = 0;
    // Delay and every loop; a very large number for endless loops.
    double FullDuration() const;
    bool Endless() const { return Loops < 0; }

    // Advances to `elapsed` seconds since the start, running the callbacks it passes. False when the tween
    // must be dropped without a word (its target, or the target of a tween inside it, is gone).
    bool Goto(double elapsed);
    // The end: of the last loop, or of the current one for endless loops; runs what is left in order and
    // then the completion callback. False when a target is gone.
    bool GotoEnd();
    // Back to the start values without running anything (a restarting sequence).
    virtual void Rewind();

    double Elapsed() const { return m_Elapsed; }
    bool IsStarted() const { return m_Started; }
    bool IsCompleted() const { return m_Completed; }

    // ---- run state, kept on the top-level tween ----
    bool Killed = false;
    bool CompleteRequested = false; // asked for while its own step was running
    bool Running = false;
    bool Nested = false;             // placed in a sequence
    std::weak_ptr<TweenCore> Parent; // the sequence it was placed in
    TweenCore* Root();
    // Killed, or waiting to be completed: stop running callbacks now.
    bool Halted();

protected:
    // Reads the start values; false when the target is gone.
    virtual bool Begin() = 0;
    // Shows the state `local` seconds into loop `cycle`; false when a target is gone.
    virtual bool Apply(int cycle, double local) = 0;
    // A sequence runs every loop it passes (its callbacks); a tween only needs the last.
    virtual bool NeedsEveryCycle() const { return false; }
    virtual void OnNewCycle() {}
    bool TargetAlive() const { return !m_HasTarget || m_Target.IsAlive(); }
    bool Start();
    void Finish();

    double m_Elapsed = 0;
    int m_Cycle = 0;
    bool m_Started = false;
    bool m_Completed = false;

private:
    Ref<Object> m_Target;
    const Object* m_TargetKey = nullptr; // identity only, for kills by target
    bool m_HasTarget = false;
};

} // namespace Engine
