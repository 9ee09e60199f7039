/*
 * Shows how far the islet's focus cell is with the goods it wants. OnChange sets up the whole
 * panel for a cell and ends in OnAmount, which can also be called alone to refresh just the count.
 * The tile supplies the goods and the target, the record the amount so far.
 */
#include "Scripts/Game/Map/GIsletLock.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Scripts/Game/Map/GMapMap.h"

#include <fmt/format.h>

namespace Tidewold {

// With 3 of 12 goods this gives 0.25; the casts matter, as whole-number division would give 0. The
// test above the division also keeps a gather of 0 from dividing by zero.
float GIsletLock::Fill(int goods, int gather) {
    if (gather <= 0) return 1.f;
    return static_cast<float>(goods) / static_cast<float>(gather);
}

void GIsletLock::SortLayer() {
    if (auto* canvas = GetObject()->GetComponentInChildren<Engine::Canvas>(true)) {
        canvas->WorldCamera = Engine::Camera::Main();
        canvas->SetSortingLayerID(GMapMap::SortLayerGoods);
        canvas->SetSortingOrder(SortOrder);
    } else {
        Engine::Log::Error("GIsletLock {}: the panel has no canvas", GetObject()->Name());
    }
    GetTransform()->SetLocalScale(Engine::Vector3::One());
}

void GIsletLock::OnChange(const DMapTile& tile, const MMIsland::DIslet& record) {
    // Only x and y come from the tile; z is fixed at 0.
    GetTransform()->SetPosition({tile.position.x, tile.position.y, 0});
    if (Engine::Image* icon = icoGoods.Get()) {
        // Goods without a design row are logged and the icon keeps its last sprite, while the fill
        // and the count are still updated.
        if (const DGoodsItem* row = ResFunc::Ins().GoodsById(tile.goods))
            icon->SetSpriteName(row->icon);
        else
            Engine::Log::Error("GIsletLock: the islet cell {},{} wants \"{}\", which is no goods row",
                               tile.coord.x, tile.coord.y, tile.goods);
    }
    if (Engine::Image* fill = icoProgress.Get()) fill->SetFillAmount(Fill(record.Goods, tile.gather));
    OnAmount(tile, record);
}

void GIsletLock::OnAmount(const DMapTile& tile, const MMIsland::DIslet& record) {
    if (Engine::Text* label = lblAmount.Get())
        label->SetText(fmt::format("{0}/{1}", record.Goods, tile.gather));
}

} // namespace Tidewold
