#include "Scripts/Quest/GWoldQuest.h"

#include "Design/DataXls/DGoodsItem.h"
#include "Engine/Core/Log.h"

namespace Tidewold {

void GWoldQuest::OnMergeItem(const DGoodsItem& idFrom, const DGoodsItem& idTo, int fromNum, int toNum) {
    Engine::Log::Info("GWoldQuest.OnMergeItem {} {} {} {}", idFrom.id, idTo.id, fromNum, toNum);
}

} // namespace Tidewold
