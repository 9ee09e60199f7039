#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Tooltip/GTipFuncBase.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Tidewold {

class Goods;
class GsGather;
class GTipGACountUI;

// The gather tip over a waiting gathering source: its uses, the energy price, the time of the last
// use, and the Gather button that pays, takes a worker and starts the job.
class GTipGABuild : public GTipFuncBase {
public:
    // Every use but the last gathers this long.
    static constexpr int ShortJob = 2;

    Engine::Ref<Engine::Text> mLblTime;
    Engine::Ref<Engine::Text> mLblEnergy;
    Engine::Ref<GTipGACountUI> mTipCount;
    Engine::Ref<GsGather> m_GA;

    void Show(GsGather* gather, bool isLast);
    // isGAStart: a job starts, so the source does not get its waiting tips back.
    void Hide(bool isGAStart);
    void OnBtnGather();

protected:
    Goods* TipItem() const override;
    void CloseForItem() override;
};

} // namespace Tidewold
