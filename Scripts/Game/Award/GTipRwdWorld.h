#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
} // namespace Engine

namespace Tidewold {

// A pooled reward popup on the board (pool "GTipRwdGame"): the reward's icon and amount appear at a
// world point, rise a little, fade and go back to the pool.
class GTipRwdWorld : public Engine::Behaviour {
public:
    // Popups of one batch come one after another, this far apart.
    static constexpr float IndexStep = 0.6f;
    static constexpr float HoldTime = 0.3f;
    static constexpr float Rise = 0.5f;
    static constexpr float RiseTime = 0.5f;

    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::CanvasGroup> group;

    // Popup number `index` (0-based) of a batch, at `center` in the board's world.
    void Show(const DReward& reward, Engine::Vector3 center, int index);

private:
    void BackToPool();
};

} // namespace Tidewold
