/*
 * Trades one piece of equipment for the goods of its recipe in a single tap. OnTapClick first
 * looks up the recipe and compares the cells it needs with those open; a refusal up to there
 * leaves the equipment standing. Once the tile is given up there is no early return: products that
 * cannot be built are logged and skipped, then the quest and the listeners are told and the
 * equipment despawns. The other methods handle the zoom animation and the hint arrow.
 */
#include "Scripts/Moject/GsEQCook.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/OrderedMap.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Quest/GWoldQuest.h"

#include <exception>
#include <string>
#include <vector>

namespace Tidewold {

void GsEQCook::OnTapClick() {
    HoverArrowHide();
    if (IsRemoved()) return;
    const std::string id = Data().id;
    std::vector<DMakeItem> awards;
    try {
        awards = ResDesign::Design().XlsGoods.NpcMadeByCookID(id).Awards;
    } catch (const std::exception& e) {
        Engine::Log::Error("GsEQCook.OnTapClick {}: no recipe: {}", id, e.what());
        return;
    }
    int need = 0;
    // Counts of 2, 0 and 3 need 5 cells. Zero and negative counts are skipped here and in the
    // build loop alike, so both agree on the total.
    for (const DMakeItem& a : awards)
        if (a.Count > 0) need += a.Count;
    GMapMap* map = GMapMap::Ins.Get();
    if (!map || !map->grids.Contains(Coord())) {
        Engine::Log::Error("GsEQCook.OnTapClick {}: not on a board cell (\"{}\")", id, Coord());
        return;
    }
    // Its own cell is the first target: it counts when the equipment really stands there.
    const Engine::Ref<Goods>* standing = map->items.Find(Coord());
    // With 2 other cells open and the equipment on its own, open is 3 and a recipe of 3 goes
    // through.
    const int open = GWoldGameAR::OpenCellCount() + (standing && standing->Get() == this ? 1 : 0);
    if (open < need) {
        Engine::Log::Info("GsEQCook.OnTapClick {}: {} cells needed, {} open", id, need, open);
        EvIsland::Ins().OnLackOfTile.Raise();
        return;
    }
    // Comes before the cells are picked: the equipment's own cell was counted as open and has to
    // be free by then.
    GWoldGameAR::MojTileRemove(this);
    if (const DGoodsItem* row = ResFunc::Ins().GoodsById(id)) OwnMapMajor::Ins().Goods.OwnGoodsAdd(row, 1);
    // A copy: building the drops runs searches that refill the shared list.
    const std::vector<std::string> cells =
        need > 0 ? GMapGrid::GridTapRewardGet(Coord(), need) : std::vector<std::string>();
    // A goods listed twice in the recipe is reported with its whole count.
    Engine::OrderedMap<std::string, int> made;
    // Runs on across the whole recipe: 2 of one goods and 1 of the next take cells 0, 1 and 2. An
    // unknown goods still uses up its share.
    size_t next = 0;
    for (const DMakeItem& a : awards) {
        if (a.Count <= 0) continue;
        made[a.Goods] += a.Count;
        const DGoodsItem* row = ResFunc::Ins().GoodsById(a.Goods);
        if (!row) {
            Engine::Log::Error("GsEQCook.OnTapClick {}: unknown goods {} in the recipe", id, a.Goods);
            next += static_cast<size_t>(a.Count);
            continue;
        }
        for (int k = 0; k < a.Count; ++k, ++next) {
            if (next >= cells.size()) {
                Engine::Log::Error("GsEQCook.OnTapClick {}: no free cell for {} of {} x {}", id, k + 1, a.Count,
                                   a.Goods);
                // Leaves this goods only; next stays past the end, so each later known goods logs
                // one such line too.
                break;
            }
            try {
                GWoldGameAR::BuildMojectArc(GenBy::NpcEQ, *row, cells[next], Tile(), "{}");
            } catch (const std::exception& e) {
                Engine::Log::Error("GsEQCook.OnTapClick {}: {} at {} not built: {}", id, a.Goods, cells[next],
                                   e.what());
            }
        }
    }
    if (GWoldQuest* quest = GWoldQuest::Ins.Get()) quest->OnGAMiningGen(made);
    // Listeners receive the equipment itself, so this is raised before DeSpawn.
    EvMoject::Ins().OnEQAward.Raise(this);
    DeSpawn();
}

void GsEQCook::OnMoveEnd() {
    Goods::OnMoveEnd();
    if (IsRemoved()) return;
    AnimShowZoom();
    HoverArrowShow();
}

bool GsEQCook::GTipArrowVerify() {
    // Strictly below: level 4 still gets the arrow, level 5 does not.
    return OwnProfile::Ins().Level < ArrowLevel;
}

void GsEQCook::OnAnimGenOver() {
    Goods::OnAnimGenOver();
    if (IsRemoved()) return;
    AnimShowZoom();
    HoverArrowShow();
}

} // namespace Tidewold
