#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Moject/IWorkerUse.h"

#include <cstdint>
#include <functional>
#include <string>

namespace Tidewold {

class Goods;
class GTipTimerWorker;
class GTipWorker;

// The job timer of a timed item: an absolute end in Unix seconds of the device clock, so a job runs
// on while the game is closed. Each second it publishes the time left, the gem price of finishing at
// once (by rounded minutes) and, once nothing is left, the time-over signal. It also carries the
// job's worker avatar and timer tip. The owning kind watches EndTime itself and ends the job on the
// first frame at or past it.
class GsEleTimer : public Engine::Behaviour, public IWorkerUse {
public:
    Engine::Event<int> OnPriceUpdate;
    Engine::Event<const std::string&> OnTimerUpdate;
    Engine::Event<> OnTimeOver;

    int64_t EndTime() const { return m_EndTime; }
    // Every write reprices on the next tick.
    void EndTime(int64_t value);
    int Price() const { return m_Price; }
    GTipTimerWorker* TipTimer() const { return m_TipTimer.Get(); }
    // The worker bound to the running job, if any.
    GTipWorker* TipWorker() const { return m_TipWorker.Get(); }
    Tidewold::Goods* Goods() const { return m_Goods.Get(); }

    // Whole seconds from now to a saved end, never negative, whatever the save holds: what a
    // restored job runs for.
    static int SecondsUntil(int64_t end);
    // Whole seconds left, never negative.
    int Last() const;
    float LastF() const;
    void SetDuration(int duration);
    // Forces the text, the price and the time-over check at once; tips and dialogs call it on opening.
    void Refresh();
    // Pays Price in gems (a shortage is reported and nothing runs), then runs onSuccess.
    void JudgeAction(const std::function<void()>& onSuccess);
    // Seats the worker on the item and shows the timer tip under it.
    void TipWorkerShow();
    // Takes the timer tip away; the worker is hidden, and freed when the job is complete.
    void TipWorkerHide(bool isComplete);

    void OnWorkerStart(GTipWorker* worker, int seconds) override;
    void OnWorkerStop() override;
    void SpeedUp(int seconds) override;

    // The worker let go of this job by itself: forget it without touching it.
    void ForgetWorker(GTipWorker* worker);
    // The kind defines a stop for its jobs (the job timer dialog shows Stop only then).
    bool HasStop() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    // An item leaving the board by a path that skipped its removal step still frees its worker.
    void OnDestroy() override;

private:
    void Tick();
    static int64_t Now();

    int64_t m_EndTime = 0;
    int m_Minute = -1;
    int m_Price = 0;
    Engine::Ref<GTipTimerWorker> m_TipTimer;
    Engine::Ref<GTipWorker> m_TipWorker;
    Engine::Ref<Tidewold::Goods> m_Goods;
};

} // namespace Tidewold
