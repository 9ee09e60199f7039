#pragma once
#include "Engine/Tween/Ease.h"
#include "Engine/Tween/TweenCore.h"
#include "Engine/Tween/TweenId.h"

#include <functional>
#include <memory>

namespace Engine {

// A handle to a tween (made by Tweens::Move and friends) or a sequence. Tweens start playing on their
// own and are killed when they complete; a handle to a finished tween stays safe and does nothing.
// Settings are meant for the statement that makes the tween: they are read when it starts.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : m_Core(std::move(core)) {}

    Tween& SetEase(EaseFn ease);
    Tween& SetDelay(float seconds);
    // loops: the number of plays, -1 for without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(TweenId id);
    // The object the tween belongs to: killed with Tweens::Kill(target), dropped once it is destroyed.
    // Tweens of transforms and colours have their target already.
    Tween& SetTarget(const Object* target);
    // Runs on unscaled time (unaffected by the time scale) instead of game time.
    Tween& SetUnscaled(bool unscaled = true);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    Tween& OnComplete(std::function<void()> callback);

    // Stops the tween; with `complete` it first jumps to its end (see Tweens::Kill).
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    bool IsValid() const { return m_Core != nullptr; }
    // Not yet complete and not killed.
    bool IsActive() const;
    bool IsComplete() const { return m_Core && m_Core->IsCompleted(); }
    float Elapsed() const { return m_Core ? static_cast<float>(m_Core->Elapsed()) : 0.f; }
    // One loop without the delay, or (includeLoops) the delay and every loop.
    float Duration(bool includeLoops = true) const;
    TweenId Id() const { return m_Core ? m_Core->Id : TweenId{}; }
    const std::shared_ptr<TweenCore>& Core() const { return m_Core; }

protected:
    bool Editable(const char* what) const;

    std::shared_ptr<TweenCore> m_Core;
};

} // namespace Engine
