#pragma once
#include "Engine/Tween/TweenCore.h"

#include <functional>
#include <memory>
#include <vector>

namespace Engine {

// A timeline of tweens, intervals and callbacks. Each step runs what it passes in time order: tweens that
// end, callbacks at their time, and tweens that start there, so time left over by one step of the
// sequence goes to the next. A sequence runs in linear time and loops by restarting.
class SequenceCore : public TweenCore {
public:
    struct Item {
        double Start = 0;
        std::shared_ptr<TweenCore> Tween; // or a callback
        std::function<void()> Callback;
        bool Done = false;
    };

    double CycleDuration() const override { return m_Length; }
    void Rewind() override;

    // Building; refused (false) once the sequence has started.
    bool Insert(double at, const std::shared_ptr<TweenCore>& tween, bool setsJoinPoint);
    bool InsertCallback(double at, std::function<void()> callback);
    void Extend(double length) { m_Length = std::max(m_Length, length); }
    double Length() const { return m_Length; }
    double JoinPoint() const { return m_JoinPoint; }
    // Every tween inside, nested sequences included (kills by target look at them).
    const std::vector<Item>& Items() const { return m_Items; }

protected:
    bool Begin() override { return true; }
    bool Apply(int cycle, double local) override;
    bool NeedsEveryCycle() const override { return true; }
    void OnNewCycle() override;

private:
    static double EventTime(const Item& it);
    void RewindItems();

    std::vector<Item> m_Items;
    double m_Length = 0;
    double m_JoinPoint = 0;
};

} // namespace Engine
