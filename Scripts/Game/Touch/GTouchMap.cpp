/*
 * Passes background drags on to the camera pan, recording them first so that a long pan does not
 * end as a click, and ignores them while the guide runs.
 */
#include "Scripts/Game/Touch/GTouchMap.h"

#include "Engine/Core/Log.h"
#include "Scripts/Game/Tooltip/GWoldFuncTip.h"
#include "Scripts/Quest/GWoldGuide.h"

namespace Tidewold {

GTouchMap GTouchMap::Ins;

void GTouchMap::OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) {
    if (GWoldGuide* guide = GWoldGuide::Ins.Get(); guide && guide->isInGuide) return;
    GTouchBase::OnTapMove(obj, e);
    MoveCamera(e);
}

void GTouchMap::OnTapClick(Engine::SceneObject*, Engine::PointerEventData&) {
    Engine::Log::Info("触摸地图 点击");
    if (GWoldFuncTip* tips = GWoldFuncTip::Ins.Get()) tips->HideTipOnTapDown();
}

} // namespace Tidewold
