#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Tooltip/GTipFuncBase.h"

namespace Engine {
class Text;
} // namespace Engine

namespace Tidewold {

class Goods;
class GsEleTimer;
class IWorkerUse;

// The build tip over an item waiting to be built: the build time (struck out and shortened under the
// build-up buff) and the Build button that takes a worker and starts the build. A build costs no
// energy.
class GTipHomeBuild : public GTipFuncBase {
public:
    static constexpr float BuffFactor = 0.8f;

    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Engine::Text> lblObsolete;
    Engine::Ref<Goods> m_Home;
    Engine::Ref<GsEleTimer> m_WorkerUse;
    int m_Duration = 2;

    void Show(Goods* mHome, IWorkerUse* iWorkerUse, int duration);
    void Hide();
    void OnBtnBuild();

protected:
    Goods* TipItem() const override;
    void CloseForItem() override;
    // The item stands on the board and its job timer is still there.
    bool ItemOnBoard() const override;
};

} // namespace Tidewold
