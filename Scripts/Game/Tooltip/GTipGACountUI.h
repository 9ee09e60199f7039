#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace Kelvo {
class ToggleImage;
} // namespace Kelvo

namespace Tidewold {

class Goods;

// The row of use segments inside the gather, mining and crop tips: the uses left, the next one
// blinking.
class GTipGACountUI : public Engine::Behaviour {
public:
    static constexpr const char* TipHide = "TipHide";

    std::vector<Engine::Ref<Kelvo::ToggleImage>> progress;

    void Show(Goods* goods, int total, int remain);
    // Deactivates and stops the blinking; the row stays for the next Show.
    void Hide();

protected:
    void OnDestroy() override;
};

} // namespace Tidewold
