/*
 * Writes a log line for each board event it is told of and looks up tasks in the design tables.
 * The event methods keep no state, so they may be called in any order. Drops come as a map of
 * goods id to count and are either summed or spelled out as text.
 */
#include "Scripts/Quest/GWoldQuest.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/DTaskItem.h"
#include "Engine/Core/Log.h"

#include <cstdint>
#include <exception>
#include <string>

namespace Tidewold {

void GWoldQuest::OnMergeItem(const DGoodsItem& idFrom, const DGoodsItem& idTo, int fromNum, int toNum) {
    Engine::Log::Info("GWoldQuest.OnMergeItem {} {} {} {}", idFrom.id, idTo.id, fromNum, toNum);
}

void GWoldQuest::OnGatherItem(const DGoodsItem& dGoods, const Engine::OrderedMap<std::string, int>& awards,
                              bool isComplete) {
    // Summed in 64 bits, as several int counts together can exceed an int; drops A:3 and B:2 are
    // logged as 5.
    int64_t count = 0;
    for (const auto& [id, n] : awards) count += n;
    Engine::Log::Info("GWoldQuest.OnGatherItem {} {} drops {}", dGoods.id, count, isComplete ? "used up" : "");
}

namespace {

// "A:3 B:2": the drops as one log field.
std::string DropText(const Engine::OrderedMap<std::string, int>& awards) {
    std::string text;
    // The space goes in front of every pair but the first, so an empty map gives an empty text.
    // The parentheses are needed because + binds tighter than ?:.
    for (const auto& [id, n] : awards) text += (text.empty() ? "" : " ") + id + ":" + std::to_string(n);
    return text;
}

} // namespace

void GWoldQuest::OnMiningItem(const DGoodsItem& dGoods, const Engine::OrderedMap<std::string, int>& awards) {
    Engine::Log::Info("GWoldQuest.OnMiningItem {} {}", dGoods.id, DropText(awards));
}

void GWoldQuest::OnGAMiningGen(const Engine::OrderedMap<std::string, int>& awards) {
    Engine::Log::Info("GWoldQuest.OnGAMiningGen {}", DropText(awards));
}

void GWoldQuest::OnBoxOpen(const DGoodsItem& dGoods, const Engine::OrderedMap<std::string, int>& awards) {
    Engine::Log::Info("GWoldQuest.OnBoxOpen {} {}", dGoods.id, DropText(awards));
}

void GWoldQuest::OnHomeBuildComplete(const DGoodsItem& goods) {
    Engine::Log::Info("GWoldQuest.OnHomeBuildComplete {}", goods.id);
}

void GWoldQuest::OnTypeOnlyValid(DTaskType type, int delta) {
    // A scoped enum does not convert to a number by itself, so the log shows the type's numeric
    // value through the cast.
    Engine::Log::Info("GWoldQuest.OnTypeOnlyValid {} {}", static_cast<int>(type), delta);
}

const DTaskItem* GWoldQuest::GetTaskById(int id) {
    try {
        // The lookup writes the error line of an unknown id itself.
        return ResDesign::Design().XlsQuest.TaskById(id);
    } catch (const std::exception& e) {
        // A failed lookup ends here as a null pointer, so callers must test the result before
        // using it.
        Engine::Log::Error("GWoldQuest.GetTaskById {}: {}", id, e.what());
        return nullptr;
    }
}

} // namespace Tidewold
