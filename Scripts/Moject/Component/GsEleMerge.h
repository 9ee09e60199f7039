#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"

namespace Tidewold {

class Goods;

// The merge hint and the merge exit of a mergeable item: a wiggle towards the item it would merge
// with while a dragged item hovers over its group, the glide back when the match ends, and the
// shrink-fade-slide into the merge point once the merge has consumed it.
class GsEleMerge : public Engine::Behaviour {
public:
    enum class MergeStatus : int { Idle = 0, MergeTipN = 1, MergeTipY = 2, Merged = 3 };

    // The wiggle loop: a rest, the way in, the way out (AnimMatchInOut = AnimMatchIn + AnimMatchOut).
    inline static float AnimWait = 0.2f;
    inline static float AnimMatchIn = 0.35f;
    inline static float AnimMatchOut = 0.25f;
    inline static float AnimMatchInOut = 0.6f;
    // The glide back to the cell.
    inline static float AnimExit = 0.1f;
    // The exit into the merge point.
    inline static float AnimMerged = 0.3f;
    // How far the wiggle leans towards the partner.
    static constexpr float TipLean = 0.25f;

    Engine::Vector3 matchTarget;
    float matchTimeDelta = 0;

    // Remembers the item and rests.
    void OnBuild(Goods* item);
    // Merged also takes the item out of reach of touches: it is leaving, and lifting it in its exit
    // would take the result's cell off the board.
    void SetStatus(MergeStatus status, Engine::Vector3 target);

    MergeStatus Status() const { return m_Status; }
    Goods* Item() const { return mGoods.Get(); }

protected:
    void Update() override;

private:
    enum class Phase { Rest, In, Out };

    void Rest();
    void Wiggle(Goods& goods);
    void Approach(Goods& goods, Engine::Vector3 goal, float fraction);
    void Exit(Goods& goods);

    MergeStatus m_Status = MergeStatus::Idle;
    Engine::Ref<Goods> mGoods;
    // Where the wiggle stood last frame: a frame that crosses into the next part of the loop first
    // finishes the part it leaves, so the item always reaches the lean point and its cell.
    Phase m_Phase = Phase::Rest;
    int m_Cycle = 0;
};

} // namespace Tidewold
