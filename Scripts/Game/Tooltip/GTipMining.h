#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Tooltip/GTipFuncBase.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Tidewold {

class Goods;
class GsMine;
class GTipGACountUI;

// The mining tip under a waiting mine: its runs left, the energy price of a run, and the Mine
// button that pays, takes a worker and starts a run.
class GTipMining : public GTipFuncBase {
public:
    // Lower than the other function tips: the mine's picture is tall.
    static constexpr float Drop = 0.25f;

    Engine::Ref<Engine::Text> mLblEnergy;
    Engine::Ref<GTipGACountUI> mTipCount;
    Engine::Ref<GsMine> m_Mine;

    void Show(GsMine* mine);
    // isStart: a run starts, so the mine does not get its waiting tips back.
    void Hide(bool isStart);
    void OnBtnMining();

protected:
    Goods* TipItem() const override;
    void CloseForItem() override;
};

} // namespace Tidewold
