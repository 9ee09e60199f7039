#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Engine {
class Image;
}
namespace Kelvo {
class UIAtlas;
}

namespace Tidewold {

// The HUD's energy widget: shows the infinite-energy countdown and counts it down on the game's
// one-second tick. Refill, its shop button and the lack-of-energy guide come with the energy shop.
class GWoldUIEnergy : public Kelvo::MonoSingleton<GWoldUIEnergy> {
public:
    Engine::Ref<Kelvo::UIAtlas> lblTimer;
    Engine::Ref<Engine::Image> m_IcoInfinite;

    // A tip about to ask `need` energy: the widget's guide would answer a shortage; nothing yet.
    static void GuideCheck(int need) { (void)need; }

    void OnTimerChange();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Tidewold
