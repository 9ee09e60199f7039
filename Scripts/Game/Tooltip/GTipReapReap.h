#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Tooltip/GTipFuncBase.h"

#include <string>

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Kelvo {
class TextEmoji;
} // namespace Kelvo

namespace Tidewold {

class Goods;
class GsCropReap;
class GsEleTimer;
class GTipGACountUI;

// The reap tip over a cooling crop: the product it yields, its reaps left, the time until it is ripe
// (the normal time struck out under the reap buff) and the button that ripens it now, free or for
// gems through the crop speed-up dialog. It closes at once, without an animation.
class GTipReapReap : public GTipFuncBase {
public:
    Engine::Ref<Engine::Text> lblTimer;
    Engine::Ref<Engine::Text> lblObsolete;
    Engine::Ref<GTipGACountUI> mTipCount;
    Engine::Ref<GsCropReap> m_Reap;
    Engine::Ref<Engine::Image> m_Icon;
    Engine::Ref<Kelvo::TextEmoji> lblPrice;

    void Show(GsCropReap* reap);
    void Hide();
    void OnBtnReap();
    // Re-reads the crop timer's time and price.
    void Refresh();

    // "Reap now" at no price, else the gem sign and the price; shared with the speed-up dialog.
    static std::string PriceText(int price);

protected:
    Goods* TipItem() const override;
    void CloseForItem() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTimerUpdate(const std::string& text);
    void OnTimeOver();
    void OnPriceUpdate(int price);
    // Follows the events of `timer` (none: of nothing).
    void Listen(GsEleTimer* timer);

    Engine::Ref<GsEleTimer> m_Listened;
};

} // namespace Tidewold
