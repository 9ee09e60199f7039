#pragma once
#include "Engine/Core/Service.h"
#include "Engine/Tween/TweenCore.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// Runs every top-level tween and sequence once a frame in the Animate phase, after the animators.
// A tween made before that phase runs in the same frame; one made while tweens run waits for the next.
// Finished and killed tweens are let go at the end of the walk.
class TweenService : public Service {
public:
    TweenService();
    ~TweenService() override;

    void Add(const std::shared_ptr<TweenCore>& tween);
    void Step(float deltaTime, float unscaledDeltaTime);

    // Kills the top-level tweens that match; with `complete`, each is first moved to its end (see
    // Tweens::Kill). Returns how many were killed.
    int Kill(const std::function<bool(TweenCore&)>& match, bool complete);
    // Kills one top-level tween, completing it first when asked.
    void Kill(TweenCore& tween, bool complete);

    int ActiveCount() const;
    bool Any(const std::function<bool(const TweenCore&)>& match) const;
    // Capacity is a hint: lists grow as needed.
    void SetCapacity(int tweens, int sequences);

private:
    void CompleteNow(TweenCore& t);

    std::vector<std::shared_ptr<TweenCore>> m_Active;
    std::vector<std::shared_ptr<TweenCore>> m_Added; // made during a step
    bool m_Stepping = false;
    uint64_t m_Hook = 0;
};

} // namespace Engine
