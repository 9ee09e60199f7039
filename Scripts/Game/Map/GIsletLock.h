#pragma once
#include "Design/DataXls/XlsMap.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Scripts/Data/Model/MMIsland.h"

namespace Engine {
class Image;
class Text;
} // namespace Engine

namespace Tidewold {

class GMapIslet;

// The islet's panel over its focus cell (the pooled "MapLockedIslet" world-space panel): the icon of
// the goods wanted, how many are counted of how many, and a fill.
class GIsletLock : public Engine::Behaviour {
public:
    static constexpr int SortOrder = 2;

    Engine::Ref<Engine::Text> lblAmount;
    Engine::Ref<Engine::Image> icoGoods;
    Engine::Ref<Engine::Image> icoProgress;
    Engine::Ref<GMapIslet> island;

    // Drawn by the main camera on "Goods", above the clouds; local scale 1.
    void SortLayer();
    // On the tile, with its goods' icon, the fill and the count.
    void OnChange(const DMapTile& tile, const MMIsland::DIslet& record);
    // The count only; the fill moves when the focus moves.
    void OnAmount(const DMapTile& tile, const MMIsland::DIslet& record);

    // Goods / gather; full for a gather of 0 or less, which the design check refuses.
    static float Fill(int goods, int gather);
};

} // namespace Tidewold
