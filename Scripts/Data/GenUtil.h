#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/XlsGenerate.h"
#include "Design/DataXls/XlsGoods.h"
#include "Design/Utility/TupleV2.h"
#include "Engine/Core/OrderedMap.h"

#include <optional>
#include <string>
#include <vector>

namespace Tidewold {

class Goods;
class GsCropReap;
class GsGather;
class GsHomeCastle;
class GsMine;

// Turns the generation entries of the design tables into drop lists (goods id -> count, in the order
// the ids first came up) and puts drops on the board around the item that yields them.
//
// A generation id is a goods id, a named weighted draw of XlsGenerate::DicGenID, one of the two
// unlock lists, a TYPE id (prefix_TYPE_n: the trigger's grade letter) or a LEVEL / CHANGE id
// (prefix_LEVEL_n: a grade from the player's progress). An id that resolves to nothing gives none,
// with an error line naming it; adding none to a drop list is an error that fails the whole build.
// The trigger is the row of the item that yields the drops; none for the market pages and lanterns.
class GenUtil {
public:
    using GenList = Engine::OrderedMap<std::string, int>;

    static constexpr const char* MARK_LIST = "MARK_LIST";
    static constexpr const char* PRODUCT_LIST = "PRODUCT_LIST";
    static constexpr const char* NPC = "NPC";
    static constexpr const char* HOME = "HOME";
    static constexpr const char* BOX = "BOX";
    static constexpr const char* EPHOME = "EPHOME";
    static constexpr const char* HOME_A1 = "HOME_A1";

    // The one instance, made on first use; it lives for the process.
    static GenUtil& Ins();

    // Preview cache: trigger goods id -> the distinct goods ids it may yield. Never emptied.
    Engine::OrderedMap<std::string, std::vector<std::string>> m_Maybe;

    // Builders; each error of a resolution throws.
    GenList BuildBoxItems(const DGoodsItem& trigger, const DGenItem& data);
    // The drops of the source's current use: GensX, or on its last use GensLast unless that is
    // empty or the row is of type 3.
    GenList BuildGAItems(const GsGather& trigger);
    // The drops of a castle's generator run: the single GenX entry of its current level's row.
    GenList BuildCastleItems(const GsHomeCastle& trigger);
    // The drops of a crop: its single GenLast entry for the final dig (isLast), else every GenX entry.
    GenList BuildReapItems(const GsCropReap& trigger, bool isLast);
    // The drops of a mine's run: GenX, and with isComplete (its capacity's last run) every GenLast entry.
    GenList BuildREItems(const GsMine& trigger, bool isComplete);
    // Refills genList from the lantern rows: up to 12 draws until it holds three ids, then one
    // draw for each id still missing (which may repeat an id). A row's count is set, not added.
    void BuildLanternVideo(GenList& genList);

    void GenBuildList(const DGoodsItem* trigger, const std::vector<GenEntry>& data, GenList& genList);
    // Adds what one entry yields: a count n from its range; n <= 0 adds nothing; a list or named
    // draw draws n times (1 each), anything else resolves once and adds n.
    void GenBuildOne(const DGoodsItem* trigger, const GenEntry& idCount, GenList& genList);
    std::optional<std::string> GenBuild(const DGoodsItem* trigger, const std::string& genId);
    // One weighted draw by the normal weights. A weight naming another draw resolves to nothing.
    std::optional<std::string> GenByID(const DGoodsItem* trigger, const DGenID& data);
    // Goods ids, TYPE, LEVEL and CHANGE ids and the two lists; none for anything else.
    std::optional<std::string> GenByMtd(const DGoodsItem* trigger, const std::string& genId);
    std::optional<std::string> GenByMtdType(const std::string& genId, const DGoodsItem* trigger);
    std::optional<std::string> GenByMtdLevel(const std::string& genId);
    static bool IsMtdList(const std::string& genId);
    // One uniform pick of the player's level-unlocked marks or products.
    std::optional<std::string> GenByMtdList(const std::string& genId);
    // Board cells the list needs: the counts, each below 2 counting as 1.
    static int GenTotal(const GenList& awards);

    // Builds the drops around goods, thrown from it onto the nearest free cells; with isRemove the
    // trigger leaves the board first and the first drop takes its cell. When the cells open to new
    // items fall short of GenTotal, raises EvIsland::OnLackOfTile, changes nothing and returns false,
    // so the caller keeps its drops.
    bool GenToMap(Goods* goods, const GenList& genAwards, bool isRemove);

    // Previews: what a chest may yield, resolved once per chest kind for the process. A copy: the
    // cache moves its lists as it grows.
    std::vector<std::string> Maybe(const DGoodsItem& trigger, const DGenItem& dGen);
    void MaybeList(const DGoodsItem* trigger, const std::vector<GenEntry>& data,
                   std::vector<std::string>& maybeList);
    // What one entry may yield; the count range is not consulted. Entries that resolve to nothing
    // are left out.
    void MaybeOne(const DGoodsItem* trigger, const GenEntry& idCount, std::vector<std::string>& maybeList);
    void MaybeByID(const DGoodsItem* trigger, const DGenID& data, std::vector<std::string>& maybeList);
    std::vector<XlsGoods::DUnlock> MaybeByMtdList(const std::string& genId);

private:
    GenUtil() = default;
};

} // namespace Tidewold
