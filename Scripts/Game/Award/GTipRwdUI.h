#pragma once
#include "Design/DataXls/DReward.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Sprite.h"

#include <vector>

namespace Engine {
class Image;
}

namespace Tidewold {

// A pooled icon flying over the HUD (pool "GTipRwdUI", under the top HUD canvas). Show is the
// straight flight of a currency icon to its counter; items that fly a picture of their own borrow
// it through FlyAlong. Either way the icon goes back to its pool when it lands.
class GTipRwdUI : public Engine::Behaviour {
public:
    // Seconds of the straight flight, and the base of its pop-in timing.
    static constexpr float TimeMovingLine = 0.8f;
    static constexpr float TimeScale = 0.25f;

    Engine::Ref<Engine::Image> icon;
    // Three points made with the component; the flights below take their own.
    std::vector<Engine::Vector3> path = std::vector<Engine::Vector3>(3);

    // Icon number `index` (0-based) pops in near `center` and flies straight to `target`. `reward`
    // and `total` change nothing.
    void Show(DReward::Type reward, Engine::SpritePtr sprite, Engine::Vector3 center, Engine::Vector3 target,
              int total, int index);
    // The sprite at its native size flies from `start` along a Catmull-Rom curve through `points`
    // (world positions of the HUD camera) in `duration` seconds.
    void FlyAlong(Engine::SpritePtr sprite, Engine::Vector3 start, std::vector<Engine::Vector3> points,
                  float duration);
    // A point of the board's world where it shows in the HUD camera's world; unchanged without
    // either camera.
    static Engine::Vector3 BoardToHud(Engine::Vector3 world);

private:
    void SetIcon(Engine::SpritePtr sprite, bool nativeSize);
    void BackToPool();
};

} // namespace Tidewold
