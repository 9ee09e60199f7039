/*
 * Reports no running activity, so an exp award returns at its first check and changes nothing.
 */
#include "Scripts/Active/AtvTargetMgr.h"

namespace Tidewold {

bool AtvTargetMgr::IsInAtv() {
    return false;
}

void AtvTargetMgr::OnExpAward(int delta, Engine::Vector3 worldPosition, const Engine::SpritePtr& icon) {
    if (!IsInAtv()) return;
    (void)delta;
    (void)worldPosition;
    (void)icon;
}

} // namespace Tidewold
