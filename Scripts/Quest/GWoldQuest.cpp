#include "Scripts/Quest/GWoldQuest.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/DataXls/DGoodsItem.h"
#include "Engine/Core/Log.h"

#include <cstdint>
#include <exception>

namespace Tidewold {

void GWoldQuest::OnMergeItem(const DGoodsItem& idFrom, const DGoodsItem& idTo, int fromNum, int toNum) {
    Engine::Log::Info("GWoldQuest.OnMergeItem {} {} {} {}", idFrom.id, idTo.id, fromNum, toNum);
}

void GWoldQuest::OnGatherItem(const DGoodsItem& dGoods, const Engine::OrderedMap<std::string, int>& awards,
                              bool isComplete) {
    int64_t count = 0;
    for (const auto& [id, n] : awards) count += n;
    Engine::Log::Info("GWoldQuest.OnGatherItem {} {} drops {}", dGoods.id, count, isComplete ? "used up" : "");
}

const DTaskItem* GWoldQuest::GetTaskById(int id) {
    try {
        // The lookup writes the error line of an unknown id itself.
        return ResDesign::Design().XlsQuest.TaskById(id);
    } catch (const std::exception& e) {
        Engine::Log::Error("GWoldQuest.GetTaskById {}: {}", id, e.what());
        return nullptr;
    }
}

} // namespace Tidewold
