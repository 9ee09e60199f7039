#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Game/Tooltip/IHoverAward.h"

namespace Engine {
class Canvas;
class Text;
} // namespace Engine

namespace Tidewold {

class GsHomeCastle;

// The generator bubble over a built castle: the energy price of a run and the button that starts it.
class GTipHomeGA : public Engine::Behaviour, public IHoverAward {
public:
    static constexpr float Lift = 1.5f;

    // A handle: the castle may leave the board while its bubble is still on the way to the pool.
    Engine::Ref<GsHomeCastle> m_Castle;
    Engine::Ref<Engine::Text> lblEnergy;
    Engine::Ref<Engine::Canvas> m_Canvas;

    // Over a castle; picture, count and badge are not used.
    void Show(Goods* item, Engine::SpritePtr reward, int count, Engine::SpritePtr badge) override;
    // Sorts again and reads the price again: the castle's level may have changed the row.
    void Refresh(Engine::SpritePtr badge) override;
    bool IsActive() override;
    void SetBadgeAnim(bool isEnable) override;
    void Hide() override;

    // Pays the run's energy (none under infinite energy) only when the castle runs.
    void OnBtnGA();

private:
    void Sort();
    void ShowPrice();
};

} // namespace Tidewold
