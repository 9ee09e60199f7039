#pragma once
#include "Engine/Core/Vector3.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

// A worker token: 2 s after it is built it queues its own pop-up, which turns it into a base worker
// (two at most) and flies its picture to the HUD's worker counter while the token shrinks away. It
// cannot be dragged. The queued entry is not saved: a saved token queues again when the board loads.
class GsWorker : public Goods {
public:
    static constexpr const char* InteractName = "工人";
    static constexpr float QueueDelay = 2.f;
    // The token waits, then shrinks to this scale and leaves the board.
    static constexpr float ShrinkDelay = 0.35f;
    static constexpr float ShrinkTime = 0.5f;
    static constexpr float ShrinkScale = 0.1f;
    // The flying copy first drifts by this (HUD world units), then curves back under its start and up
    // to the counter, shrinking to half its size.
    static constexpr Engine::Vector3 Drift{1, -0.75f, 0};
    static constexpr float DriftTime = 0.5f;
    static constexpr float CurveDip = 1.5f;
    static constexpr float FlyTime = 0.75f;
    static constexpr float FlyTimePerIndex = 0.25f;
    static constexpr float FlyScale = 0.5f;
    static constexpr int FlyResolution = 10;
    // The counter's icon pulses once the copy arrives.
    static constexpr float PulseScale = 1.15f;
    static constexpr float PulseUpTime = 0.15f;
    static constexpr float PulseDownTime = 0.1f;
    // The name of the flying copy under the HUD's container.
    static constexpr const char* FlyName = "WorkerFly";

    void OnBuild(const DGoodsItem& data, GenBy genBy) override;
    bool CanMove() override { return false; }

    // The token's queued action: one base worker more, the flight, the token gone. A token already
    // gone or recycled grants nothing. index staggers the flights of several tokens.
    void BeRecycle(int index);

private:
    // The copy of the counter's icon from the token's screen point; the counter is refreshed when it
    // lands, at once when the HUD has no counter to fly to.
    void FlyToCounter(Engine::Vector3 world, int index);
    bool StandsOnItsCell() const;

    bool m_Recycled = false;
};

} // namespace Tidewold
