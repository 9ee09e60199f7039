#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Tooltip/GTipFuncBase.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Tidewold {

class Goods;
class GsCropReap;

// The dig tip over a withered crop: how long the dig takes, its energy price, a blinking bar, and the
// button that pays, takes a worker and starts the dig. It closes at once, without an animation.
class GTipReapDig : public GTipFuncBase {
public:
    static constexpr float BlinkAlpha = 0.5f;
    static constexpr float BlinkTime = 1;

    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Engine::Text> lblPrice;
    Engine::Ref<Engine::Image> progress;
    Engine::Ref<GsCropReap> m_Reap;

    void Show(GsCropReap* reap);
    void Hide();
    void OnBtnDig();

protected:
    Goods* TipItem() const override;
    void CloseForItem() override;
    void OnDestroy() override;
};

} // namespace Tidewold
