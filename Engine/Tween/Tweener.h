#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Tween/TweenCore.h"

#include <algorithm>
#include <functional>
#include <optional>

namespace Engine {

namespace TweenMath {
inline float Add(float a, float b) { return a + b; }
inline float Sub(float a, float b) { return a - b; }
inline float Mul(float a, float k) { return a * k; }
inline Vector3 Add(Vector3 a, Vector3 b) { return a + b; }
inline Vector3 Sub(Vector3 a, Vector3 b) { return a - b; }
inline Vector3 Mul(Vector3 a, float k) { return a * k; }
inline Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
inline Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
inline Color Mul(Color a, float k) { return {a.r * k, a.g * k, a.b * k, a.a * k}; }
} // namespace TweenMath

// A tween of one value from its start (read from the target when the tween starts, or given) to an end.
// Get and Set reach the target through handles of their own; the core's target check runs first.
template <typename V> class Tweener : public TweenCore {
public:
    std::function<V()> Get;
    std::function<void(const V&)> Set;
    V End{};
    std::optional<V> From;
    double Duration = 0;

    double CycleDuration() const override { return Duration; }

    void Rewind() override {
        TweenCore::Rewind();
        if (m_Started && TargetAlive()) Set(m_Start);
    }

protected:
    // Adjusts the start and the change once they are known (rotations take the short way round).
    virtual void Prepare() {}

    bool Begin() override {
        m_Start = From ? *From : Get();
        m_Change = Relative ? End : TweenMath::Sub(End, m_Start);
        Prepare();
        return true;
    }

    bool Apply(int cycle, double local) override {
        if (!TargetAlive()) return false;
        float p = Duration > 0 ? static_cast<float>(std::clamp(local / Duration, 0.0, 1.0)) : 1.f;
        if (Loop == LoopType::Yoyo && (cycle & 1)) p = 1.f - p;
        float k = Curve ? Curve(p) : p;
        if (k == 1.f && !Relative && Loop != LoopType::Incremental) {
            Set(End); // exactly the end value, not start + change
            return true;
        }
        if (Loop == LoopType::Incremental) k += static_cast<float>(cycle);
        Set(TweenMath::Add(m_Start, TweenMath::Mul(m_Change, k)));
        return true;
    }

    V m_Start{};
    V m_Change{};
};

} // namespace Engine
