/*
 * Dresses its object as a faded picture of the item designed for a tile and removes it when the
 * tile's island is unlocked. OnBuild stores the island's id and sets up the sprite; the unlock
 * handler, registered while the component is enabled, compares that id with the island it is
 * given.
 */
#include "Scripts/Moject/Component/GsElePreview.h"

#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Helper/ResKelvo.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapTile.h"

namespace Tidewold {

void GsElePreview::OnBuild(const GMapTile& tile, bool isEP) {
    // Stored before the row lookup, so an object whose row is missing is still removed at the
    // unlock.
    _islandId = tile.Data.island;
    const DGoodsItem* row = ResFunc::Ins().GoodsById(tile.Data.goods);
    if (!row) {
        // A broken design entry shows no ghost rather than a wrong one.
        Engine::Log::Error("GsElePreview: no goods row {} on {}", tile.Data.goods, tile.Name());
        isFour = false;
        return;
    }
    isFour = ResFunc::Ins().GoodsIsFour(*row);
    GetTransform()->SetPosition(isFour ? tile.PosGridFour() : tile.Position());
    GetObject()->SetName(row->id);
    // Reuses a renderer the object already has, so building again does not add a second one.
    auto* icon = GetObject()->GetOrAddComponent<Engine::SpriteRenderer>();
    icon->SetSpriteName(row->icon);
    const Kelvo::ResKelvo* res = Kelvo::ResKelvo::Ins.Get();
    // Without the shared resources the engine's own materials step in, so the ghost still has one.
    if (isEP)
        icon->SetMaterial(res ? res->spmDefault : Engine::Material::Default);
    else
        icon->SetMaterial(res ? res->spmGray : Engine::Material::Grey);
    icon->SetColor(HalfLockColor);
    icon->SetSortingLayerID(0);
    icon->SetSortingOrder(SortOrder);
}

void GsElePreview::OnEnable() {
    EvIsland::Ins().OnFogUnlock.Add(this, &GsElePreview::OnFogUnlock);
}

void GsElePreview::OnDisable() {
    EvIsland::Ins().OnFogUnlock.Remove(this, &GsElePreview::OnFogUnlock);
}

void GsElePreview::OnFogUnlock(GMapIsland* island) {
    // Destroys the whole object, not just this component.
    if (island && island->Data().id == _islandId) Engine::Destroy(GetObject());
}

} // namespace Tidewold
