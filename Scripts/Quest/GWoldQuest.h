#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

struct DGoodsItem;

// The quest system of the game scene. The tasks and their progress come with the quests; so far a
// finished merge is only written to the log.
class GWoldQuest : public Kelvo::MonoSingleton<GWoldQuest> {
public:
    // fromNum items of idFrom merged into toNum items of idTo.
    void OnMergeItem(const DGoodsItem& idFrom, const DGoodsItem& idTo, int fromNum, int toNum);
};

} // namespace Tidewold
