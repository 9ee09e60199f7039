#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Engine/Core/Vector2.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace Tidewold {

class Goods;

// The merge rule: which items form a group with the hovered one, and what a drop onto such a group
// produces.
class GWoldGameMatch : public Kelvo::MonoSingleton<GWoldGameMatch> {
public:
    // What a merge of n items (the group and the dragged item) gives.
    struct Count {
        int results = 0;
        int leftovers = 0;
    };

    // The rows of the last merge's items (idFrom) and whether its result must be built first; unset
    // before the first merge of the scene.
    std::optional<DGoodsItem> lastMerge;
    std::optional<bool> lastNeedBuild;
    // The row the last merge's results were built as: idTo, or what an NPC fragment was converted to.
    std::optional<DGoodsItem> lastBuilt;

    // Appends the group of the item on center: center's key first, then the cells of the equal items
    // joined to it through side neighbours, depth first (right, left, up, down). The caller clears
    // the list. A center outside the grid or without a tile adds nothing (with an error line).
    static void GetMatchTile(Engine::Vector2Int center, std::vector<std::string>& list);
    // The search from c, over keys not in visited. The walk keeps its own stack, so a group as large
    // as the board needs no deep recursion.
    static void MatchGridFind(Engine::Vector2Int c, std::unordered_set<std::string>& visited,
                              std::vector<std::string>& list);

    // n <= 4: one result, n mod 3 leftovers; from 5 on two results per five, one more for 3 or 4
    // beyond, one leftover for 2 beyond. Completing an NPC (idTo of type NPC without next level) with
    // 5 or more: one result and the rest but three back.
    static Count MergeCount(int n, const DGoodsItem& idTo);

    // Merges the dragged item focus (off the board) with the items on matchList (the hovered cell
    // first): the items leave through their merge exit (a joker, or an item without the exit, goes at
    // once), the results and leftovers are built on the hovered cell and the free cells nearest it,
    // the results' merge rewards are paid, the effect and the sound play. toNum = the results built.
    // False, with an error line and nothing changed, when idFrom has no next level, the joker stands
    // in for nothing, idTo is not idFrom's next level, or fewer than two listed cells hold an item
    // of idFrom: the caller then handles the drop as invalid.
    bool Quillon(Goods* focus, const DGoodsItem& idFrom, const DGoodsItem& idTo,
                 const std::vector<std::string>& matchList, int& toNum);
};

} // namespace Tidewold
