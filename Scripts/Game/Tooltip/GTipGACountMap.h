#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

class Goods;

// The segmented count bar over an item in the world: uses left, the next one blinking, spent ones.
class GTipGACountMap : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> progress;
    std::string itemNormal;
    std::string itemFocus;
    std::string itemOver;
    float widthTotal = 1.2f;
    float widthItem = 0.3f;
    float widthGap = 0.08f;

    void Show(Goods* goods, int total, int remain);
    // Deactivates, stops the blinking and destroys the bar.
    void Hide();

protected:
    void OnDestroy() override;
};

} // namespace Tidewold
