#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <string>

namespace Tidewold {

struct DGoodsItem;
struct DTaskItem;
enum class DTaskType : int;

// The quest system of the game scene. The tasks and their progress come with the quests; so far a
// finished merge or gathering use is only written to the log.
class GWoldQuest : public Kelvo::MonoSingleton<GWoldQuest> {
public:
    // Starts the quests once the board is built; nothing to start yet.
    void OnCreate() {}
    // fromNum items of idFrom merged into toNum items of idTo.
    void OnMergeItem(const DGoodsItem& idFrom, const DGoodsItem& idTo, int fromNum, int toNum);
    // A gathering use was collected: its drops (goods id -> count); isComplete when the source is
    // used up.
    void OnGatherItem(const DGoodsItem& dGoods, const Engine::OrderedMap<std::string, int>& awards, bool isComplete);
    // A mine's run was collected: its drops (goods id -> count).
    void OnMiningItem(const DGoodsItem& dGoods, const Engine::OrderedMap<std::string, int>& awards);
    // Goods came out of a mine's run or a cooking equipment (goods id -> count).
    void OnGAMiningGen(const Engine::OrderedMap<std::string, int>& awards);
    // A box opened into its drops (goods id -> count).
    void OnBoxOpen(const DGoodsItem& dGoods, const Engine::OrderedMap<std::string, int>& awards);
    // A home unit or castle finished its build.
    void OnHomeBuildComplete(const DGoodsItem& goods);
    // delta more of the tasks of exactly that type (an NPC order claimed: NpcMadeOrder, 1).
    void OnTypeOnlyValid(DTaskType type, int delta);
    // The design's task of that id; none, with an error line, when the design has no such task.
    static const DTaskItem* GetTaskById(int id);
};

} // namespace Tidewold
