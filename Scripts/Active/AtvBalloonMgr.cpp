/*
 * A balloon check ignores both arguments and changes no state.
 */
#include "Scripts/Active/AtvBalloonMgr.h"

namespace Tidewold {

void AtvBalloonMgr::BalloonCheck(Goods* goods, const DGoodsItem& idTo) {
    (void)goods;
    (void)idTo;
}

} // namespace Tidewold
