/*
 * Listens for new levels while the component lives, and turns each into entries of the shared
 * pop-up queue plus one analytics event.
 */
#include "Scripts/Game/GWoldGameFlow.h"

#include "Engine/Core/Log.h"
#include "Runtime/Bridge/Analy.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/GUI/LvlUpgradeDlg.h"
#include "Scripts/Game/Interact/InteractMgr.h"

#include <memory>
#include <string>

namespace Tidewold {

void GWoldGameFlow::Awake() {
    // A component that fails to claim the instance does not subscribe, so one level is not
    // answered twice.
    if (!ClaimInstance()) return;
    EvProfile::Ins().OnLvlUpgrade.Add(this, &GWoldGameFlow::OnLvlUpgrade);
}

void GWoldGameFlow::OnDestroy() {
    EvProfile::Ins().OnLvlUpgrade.Remove(this, &GWoldGameFlow::OnLvlUpgrade);
}

void GWoldGameFlow::OnLvlUpgrade(int level) {
    InteractMgr* queue = InteractMgr::Ins.Get();
    if (!queue) {
        Engine::Log::Error("GWoldGameFlow.OnLvlUpgrade: no pop-up queue; the dialog of level {} is not shown",
                           level);
    } else {
        // The dialog completes the entry when it closes.
        queue->Push(std::make_shared<Interact>(
            "AALvlUpgrade_" + std::to_string(level),
            [level](const InteractPtr& e) {
                // The entry may run long after it was queued, so the queue is looked up again and
                // just the level is captured, by value.
                InteractMgr* mgr = InteractMgr::Ins.Get();
                LvlUpgradeDlg* dlg = mgr ? mgr->GetDlg<LvlUpgradeDlg>(e) : nullptr;
                // Without its dialog the entry is over, or it would hold the queue for good.
                if (!dlg) {
                    e->isComplete = true;
                    return;
                }
                dlg->SetData(level)->Show();
            },
            false));
        if (level == 2) queue->Push(InteractMgr::GoodsLv2Entry());
    }
    // Sent on both paths, so a level is counted even when its dialog could not be queued.
    Kelvo::Analy::AppAnaly("LvlUpgrade-" + std::to_string(level));
}

} // namespace Tidewold
