// The castle's generator and its eating: the run thrown from the bubble and the items fed to it.
#include "Design/DataAsset/ResDesign.h"
#include "Engine/Core/Log.h"
#include "Scripts/Data/GenUtil.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Tooltip/IHoverAward.h"
#include "Scripts/Moject/GsEleTimer.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsHomeUnit.h"
#include "Scripts/Pools/MonoPool.h"

#include <exception>

namespace Tidewold {

namespace {

// The level that the castle's experience reaches; the current one when the bands are unreadable.
int LevelOf(const GsHomeCastle& castle) {
    try {
        return XlsGoods::HomeGALvlByExp(castle.DUpgrade, castle.GAExp);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeCastle {}: no generator level for {} exp: {}", castle.Data().id, castle.GAExp,
                           e.what());
        return castle.GALvl();
    }
}

} // namespace

bool GsHomeCastle::CanEat(Goods* goods) const {
    if (!goods || goods == this || goods->IsRemoved()) return false;
    if (Status != GsStatus::GADoing && Status != GsStatus::GAReward) return false;
    const DGoodsItem& food = goods->Data();
    if (!food.HasNext() || food.type != Data().type || food.grade != Data().grade) return false;
    if (const auto* unit = dynamic_cast<const GsHomeUnit*>(goods)) return unit->IsComplete();
    return true;
}

void GsHomeCastle::Eat(Goods* unit) {
    if (!unit) return;
    if (!CanEat(unit)) {
        Engine::Log::Error("GsHomeCastle.Eat {}: the castle takes no {}; it goes back", Data().id, unit->Data().id);
        if (GWoldGameAR::MojTileChanged(unit, GMapGrid::GridInvalidGet(unit->Coord()), false))
            unit->MoveToTargetLine();
        return;
    }
    int exp = 0;
    try {
        exp = ResDesign::Design().XlsGoods.HomeExpByEat(unit->Data());
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeCastle.Eat {}: {} gives no exp: {}", Data().id, unit->Data().id, e.what());
    }
    EatByAdmin(exp);
    MonoPool::SpawnTipRewardGame(DReward{DReward::Type::Exp, exp, ""}, Position(), 0);
    if (unit->Tile()) GWoldGameAR::MojTileRemove(unit);
    unit->DeSpawn();
}

void GsHomeCastle::EatByAdmin(int expDelta) {
    GAExp += expDelta;
    const int level = LevelOf(*this);
    if (level == GALvl()) return;
    GALvl(level);
    // The next run charges the new row: a shown bubble reads its price again.
    if (IHoverAward* bubble = HoverAward()) bubble->Refresh(nullptr);
}

bool GsHomeCastle::OnBtnGA() {
    // Only a waiting generator runs: a second press before the bubble goes runs and pays nothing.
    if (Status != GsStatus::GAReward || IsRemoved()) return false;
    GenUtil::GenList drops;
    try {
        drops = GenUtil::Ins().BuildCastleItems(*this);
    } catch (const std::exception& e) {
        Engine::Log::Error("GsHomeCastle.OnBtnGA {}: no drops: {}", Data().id, e.what());
        return false;
    }
    if (GWoldGameAR::OpenCellCount() < GenUtil::GenTotal(drops)) {
        EvIsland::Ins().OnLackOfTile.Raise();
        return false;
    }
    HoverAwardHide();
    Status = GsStatus::GADoing;
    if (GsEleTimer* timer = Timer())
        timer->SetDuration(DHomeGA.Time);
    else
        Engine::Log::Error("GsHomeCastle.OnBtnGA {}: no timer for the rest", Data().id);
    StatusCheck();
    if (!GenUtil::Ins().GenToMap(this, drops, false))
        Engine::Log::Error("GsHomeCastle.OnBtnGA {}: the drops found no cells", Data().id);
    EvMoject::Ins().OnHomeCastleGA.Raise(&Data(), drops);
    return true;
}

} // namespace Tidewold
