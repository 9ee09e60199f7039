/*
 * Handles touches on the fog: a press closes open tips, a move pans the camera, and a click leads
 * the player to magic. The click resolves the cloud to its island, goes on only while the player's
 * magic is below the island's amount, then searches the board for one item and aims the camera at
 * it. If no item matches, the camera keeps its target.
 */
#include "Scripts/Game/Touch/GTouchCloud.h"

#include "Design/DataXls/DGoodsItem.h"
#include "Design/Utility/ResFunc.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/Map/GMapIsland.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Quest/GWoldGuide.h"

#include <exception>

namespace Tidewold {

namespace {
// Up to this level a player without magic is shown a finished NPC instead.
constexpr int kNpcHintLevel = 5;

// The first board item, in the board's order, the test accepts.
template <class Test> Goods* FirstItem(GMapMap& map, Test&& test) {
    for (const auto& [key, ref] : map.items)
        if (Goods* g = ref.Get(); g && test(*g)) return g;
    return nullptr;
}
} // namespace

GTouchCloud GTouchCloud::Ins;

void GTouchCloud::OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) {
    GTouchBase::OnTapDown(obj, e);
    if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get()) tips->HideTipOnTapDown();
}

void GTouchCloud::OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) {
    // While the guide runs the move isn't recorded either, so the press keeps its down position
    // and the release is judged by time alone.
    if (GWoldGuide* guide = GWoldGuide::Ins.Get(); guide && guide->isInGuide) return;
    GTouchBase::OnTapMove(obj, e);
    MoveCamera(e);
}

GMapIsland* GTouchCloud::IslandOf(Engine::SceneObject* cloud) {
    GMapMap* map = GMapMap::Ins.Get();
    Engine::SceneObject* parent = cloud ? cloud->Parent() : nullptr;
    if (!map || !parent) return nullptr;
    const Engine::Ref<GMapIsland>* found = map->islands.Find(parent->Name());
    return found ? found->Get() : nullptr;
}

void GTouchCloud::OnTapClick(Engine::SceneObject* obj, Engine::PointerEventData&) {
    GMapIsland* island = IslandOf(obj);
    if (!island) return;
    Engine::Log::Info("点击云层 {}", island->GetObject()->Name());
    if (!island->IsPreview() || island->IsEP()) return;
    const OwnProfile& profile = OwnProfile::Ins();
    if (profile.Magic >= island->Data().amount) return;
    GMapMap* map = GMapMap::Ins.Get();
    GWoldCamera* camera = GWoldCamera::Ins.Get();
    if (!map || !camera) return;

    Goods* target = nullptr;
    // The type is tested first, so awards are looked up for EP items only. A lookup that throws
    // leaves target null, and the NPC search below still gets its turn.
    try {
        const ResFunc& res = ResFunc::Ins();
        target = FirstItem(*map, [&res](Goods& g) {
            return g.Data().type == DGoodsType::EP &&
                   res.AwardsById(g.Data().id).type == DReward::Type::Magic;
        });
    } catch (const std::exception& ex) {
        Engine::Log::Error("GTouchCloud: no magic source looked up: {}", ex.what());
    }
    // At level 5 this fallback still runs, at 6 it doesn't; it accepts an NPC only when HasNext is
    // false.
    if (!target && profile.Level <= kNpcHintLevel)
        target =
            FirstItem(*map, [](Goods& g) { return g.Data().type == DGoodsType::NPC && !g.Data().HasNext(); });
    if (target) camera->SetTarget(target->Position());
}

} // namespace Tidewold
