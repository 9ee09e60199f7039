/*
 * Resolves generation entries of the design tables into drop lists, then places such a list on the
 * map as items. The Build functions choose which entries of a source apply and pass them to
 * GenBuildOne, which rolls a count and resolves the id through GenBuild, GenByID and GenByMtd. The
 * Maybe functions walk the same entries without rolling counts or weights, to list possible
 * results. LEVEL ids and the two lists read the player's goods data in OwnMapMajor, so that data
 * must be restored before they are resolved. GenToMap makes its checks before it touches the
 * board.
 */
#include "Scripts/Data/GenUtil.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/DataXls/XlsBase.h"
#include "Design/Utility/ResFunc.h"
#include "Design/Utility/WeightUtil.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/GameApp.h"
#include "Scripts/Data/Extend/ExtSysDic.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldGameAR.h"
#include "Scripts/Game/Grid/GMapGrid.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsCropReap.h"
#include "Scripts/Moject/GsGather.h"
#include "Scripts/Moject/GsHomeCastle.h"
#include "Scripts/Moject/GsMine.h"

#include <fmt/format.h>

#include <stdexcept>
#include <unordered_set>

namespace Tidewold {

namespace {

// Every part between the separators, empty parts included ("A__B" has three).
std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(sep, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        // The last part is pushed before this return, so the result has at least one element even
        // for an empty text, and callers may use front() directly.
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

bool IsGoodsId(const std::string& id) {
    return ResFunc::Ins().GoodsById(id) != nullptr;
}

bool IsGenId(const std::string& id) {
    return ResDesign::Design().XlsGen.DicGenID.Contains(id);
}

MMGoods& Owned() {
    return OwnMapMajor::Ins().Goods;
}

// Owned by id; an id the goods table lacks is simply not owned (a small design may not have the
// whole EPHOME series).
bool OwnsId(const char* id) {
    const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
    return row && Owned().IsGoodsOwned(*row);
}

// Only the text before the first underscore decides, so "MARK_LIST" selects the marks. The pointer
// leads to the player's live list, not a copy: its rows are replaced when
// MMGoods::BuildLvlGsUnlock runs.
const std::vector<XlsGoods::DUnlock>* UnlockListOf(const std::string& genId) {
    const std::string first = Split(genId, '_').front();
    if (first == "MARK") return &Owned().LvlMarks;
    if (first == "PRODUCT") return &Owned().LvlProducts;
    return nullptr;
}

// Drops of home units, gathering points and mines come from gathering, chests' from the chest, the
// rest from reaping.
Goods::GenBy OriginOf(DGoodsType trigger) {
    switch (trigger) {
    case DGoodsType::HOME:
    case DGoodsType::GA:
    case DGoodsType::RE:
    case DGoodsType::FIXGA: return Goods::GenBy::Gather;
    case DGoodsType::BOX: return Goods::GenBy::Box;
    default: return Goods::GenBy::Reap;
    }
}

// A gathering row of this type yields GensX on its last use too.
constexpr int DGAGensXOnly = 3;

// Adding none to a drop list fails the build.
void AddResolved(Engine::OrderedMap<std::string, int>& genList, const std::optional<std::string>& key, const std::string& genId, int v) {
    if (!key)
        throw std::runtime_error(fmt::format("GenUtil: generation id \"{}\" resolves to nothing", genId));
    ExtSysDic::AddTo(genList, *key, v);
}

} // namespace

GenUtil& GenUtil::Ins() {
    static GenUtil ins;
    return ins;
}

GenUtil::GenList GenUtil::BuildBoxItems(const DGoodsItem& trigger, const DGenItem& data) {
    GenList genList;
    GenBuildList(&trigger, data.Gens, genList);
    return genList;
}

GenUtil::GenList GenUtil::BuildGAItems(const GsGather& trigger) {
    const DGAItem& dga = trigger.DGA;
    // Remain still includes the current use, so the last use is 1 and not 0; the drops have to be
    // built before Remain is lowered.
    const bool last = dga.Type != DGAGensXOnly && trigger.Remain == 1 && !dga.GensLast.empty();
    GenList genList;
    GenBuildList(&trigger.Data(), last ? dga.GensLast : dga.GensX, genList);
    return genList;
}

GenUtil::GenList GenUtil::BuildCastleItems(const GsHomeCastle& trigger) {
    GenList genList;
    GenBuildOne(&trigger.Data(), trigger.DHomeGA.GenX, genList);
    return genList;
}

GenUtil::GenList GenUtil::BuildReapItems(const GsCropReap& trigger, bool isLast) {
    GenList genList;
    // The final dig replaces the normal drops instead of adding to them.
    if (isLast)
        GenBuildOne(&trigger.Data(), trigger.DReap.GenLast, genList);
    else
        GenBuildList(&trigger.Data(), trigger.DReap.GenX, genList);
    return genList;
}

GenUtil::GenList GenUtil::BuildREItems(const GsMine& trigger, bool isComplete) {
    GenList genList;
    GenBuildOne(&trigger.Data(), trigger.DMining.GenX, genList);
    // Unlike the final dig of a crop, the completing run keeps its GenX drop and adds GenLast to
    // the same list.
    if (isComplete) GenBuildList(&trigger.Data(), trigger.DMining.GenLast, genList);
    return genList;
}

void GenUtil::BuildLanternVideo(GenList& genList) {
    // Cleared before the table is checked, so an empty table leaves an empty list and not the
    // previous one.
    genList.Clear();
    const std::vector<DReward>& rows = ResDesign::Design().XlsActive.LanternVideo;
    if (rows.empty()) {
        Engine::Log::Error("GenUtil.BuildLanternVideo: the lantern table has no row");
        return;
    }
    const auto draw = [&] {
        const int at = Engine::Random::Range(0, static_cast<int>(rows.size()));
        if (at < 0 || static_cast<size_t>(at) >= rows.size()) {
            Engine::Log::Error("GenUtil.BuildLanternVideo: row {} is not in the lantern table", at);
            return;
        }
        const DReward& row = rows[static_cast<size_t>(at)];
        // There is no trigger here, so a TYPE id has no grade to read and such a row uses up its
        // draw without a result.
        const std::optional<std::string> id = GenByMtd(nullptr, row.item);
        if (!id) {
            Engine::Log::Error("GenUtil.BuildLanternVideo: \"{}\" resolves to nothing", row.item);
            return;
        }
        // A repeated id keeps the count of the row drawn last: 5 and then 8 leaves 8, not 13.
        genList.Put(*id, row.num);
    };
    // The limit of 12 ends the search when the table cannot supply three different ids.
    for (int i = 0; i < 12 && genList.Size() < 3; ++i) draw();
    // The size is read once, so two ids after the first loop mean exactly one more draw, whatever
    // it yields. The list can therefore end with fewer than three ids.
    for (size_t c = genList.Size(); c < 3; ++c) draw();
}

void GenUtil::GenBuildList(const DGoodsItem* trigger, const std::vector<GenEntry>& data, GenList& genList) {
    for (const GenEntry& entry : data) GenBuildOne(trigger, entry, genList);
}

void GenUtil::GenBuildOne(const DGoodsItem* trigger, const GenEntry& idCount, GenList& genList) {
    const std::string& id = idCount.Item1;
    const int n = XlsBase::Random(idCount.Item2);
    // Leaving before the id is resolved means that an entry which rolls zero cannot fail the
    // build, even if its id would resolve to nothing.
    if (n <= 0) return;
    if (IsMtdList(id)) {
        // The draws are independent: n = 3 may give one id three times or three ids once each.
        for (int i = 0; i < n; ++i) AddResolved(genList, GenByMtdList(id), id, 1);
    } else if (IsGenId(id)) {
        for (int i = 0; i < n; ++i) AddResolved(genList, GenBuild(trigger, id), id, 1);
    } else {
        // Goods, TYPE and LEVEL ids have one result for a given trigger and player state, so a
        // single resolution serves all n.
        AddResolved(genList, GenBuild(trigger, id), id, n);
    }
}

std::optional<std::string> GenUtil::GenBuild(const DGoodsItem* trigger, const std::string& genId) {
    if (IsGoodsId(genId)) return genId;
    // The outer pointer is null when the id is not in the table, the inner one when the entry
    // holds no row; both cases go on to GenByMtd.
    if (const DGenID* const* gen = ResDesign::Design().XlsGen.DicGenID.Find(genId)) {
        if (*gen) return GenByID(trigger, **gen);
    }
    return GenByMtd(trigger, genId);
}

std::optional<std::string> GenUtil::GenByID(const DGoodsItem* trigger, const DGenID& data) {
    // The draw has to return one of the weights, so an empty list is turned away before it.
    if (data.Weights.empty()) {
        Engine::Log::Error("GenUtil.GenByID {}: no weight to draw from", data.Id);
        return std::nullopt;
    }
    float sum = 0.f;
    for (const DWightReplace& w : data.Weights) sum += static_cast<float>(w.Weighting(false));
    const DWightReplace& pick = WeightUtil::Random(data.Weights, sum);
    if (IsGoodsId(pick.Goods)) return pick.Goods;
    // Draws go one level deep, so rows that name each other cannot recurse.
    if (IsGenId(pick.Goods)) {
        Engine::Log::Error("GenUtil.GenByID {}: the weight \"{}\" names another draw", data.Id, pick.Goods);
        return std::nullopt;
    }
    return GenByMtd(trigger, pick.Goods);
}

std::optional<std::string> GenUtil::GenByMtd(const DGoodsItem* trigger, const std::string& genId) {
    if (IsGoodsId(genId)) return genId;
    // "HOME_LEVEL_2" has three parts and is chosen by its middle one, while "MARK_LIST" has two
    // and falls through to the list test below.
    const std::vector<std::string> parts = Split(genId, '_');
    if (parts.size() == 3) {
        if (parts[1] == "TYPE") return GenByMtdType(genId, trigger);
        if (parts[1] == "LEVEL" || parts[1] == "CHANGE") return GenByMtdLevel(genId);
    }
    if (IsMtdList(genId)) return GenByMtdList(genId);
    return std::nullopt;
}

std::optional<std::string> GenUtil::GenByMtdType(const std::string& genId, const DGoodsItem* trigger) {
    const std::vector<std::string> parts = Split(genId, '_');
    if (parts.size() != 3) {
        Engine::Log::Error("GenUtil.GenByMtdType \"{}\": not of the form prefix_TYPE_number", genId);
        return std::nullopt;
    }
    if (!trigger || trigger->grade.empty()) {
        Engine::Log::Error("GenUtil.GenByMtdType \"{}\": {}", genId,
                           trigger ? fmt::format("{} has no grade", trigger->id) : "no trigger");
        return std::nullopt;
    }
    // Only the first character of the grade is used: "BOX_TYPE_2" with a trigger of grade "C"
    // gives "BOX_C2". The new id is not looked up here, so one without a goods row is noticed only
    // later, as in GenToMap.
    return parts[0] + "_" + trigger->grade.front() + parts[2];
}

std::optional<std::string> GenUtil::GenByMtdLevel(const std::string& genId) {
    const std::vector<std::string> parts = Split(genId, '_');
    if (parts.size() != 3) {
        Engine::Log::Error("GenUtil.GenByMtdLevel \"{}\": not of the form prefix_LEVEL_number", genId);
        return std::nullopt;
    }
    const std::string& prefix = parts[0];
    std::string grade;
    if (prefix == NPC || prefix == HOME || prefix == BOX) {
        // BOX follows the castle's progress just as HOME does; only NPC looks at the roles. Once
        // the player owns the whole series, the next item is its last one, so the grade stays
        // there.
        const DGoodsItem* next = prefix == NPC ? Owned().NpcRoleNext() : Owned().HomeCastleNext();
        if (!next || next->grade.empty()) {
            Engine::Log::Error("GenUtil.GenByMtdLevel \"{}\": no next {} to take the grade of", genId,
                               prefix == NPC ? "NPC role" : "castle");
            return std::nullopt;
        }
        // The whole grade is taken, not just its first character: with a next castle of grade "B",
        // "BOX_LEVEL_1" becomes "BOX_B1".
        grade = next->grade;
    } else if (prefix == EPHOME) {
        // Owning number 9 of a grade moves the player to the next grade, and C is the last. With
        // EPHOME_A9 but neither B9 nor C9, "EPHOME_LEVEL_2" gives "EPHOME_B2".
        grade = OwnsId("EPHOME_B9") || OwnsId("EPHOME_C9") ? "C" : OwnsId("EPHOME_A9") ? "B" : "A";
    } else {
        // Any other prefix gives this fixed goods id, whatever number the id carries.
        return std::string(HOME_A1);
    }
    return prefix + "_" + grade + parts[2];
}

bool GenUtil::IsMtdList(const std::string& genId) {
    return genId == MARK_LIST || genId == PRODUCT_LIST;
}

std::optional<std::string> GenUtil::GenByMtdList(const std::string& genId) {
    const std::vector<XlsGoods::DUnlock>* list = UnlockListOf(genId);
    if (!list) return std::nullopt;
    if (list->empty()) {
        Engine::Log::Error("GenUtil.GenByMtdList \"{}\": the unlock list is empty", genId);
        return std::nullopt;
    }
    const int at = Engine::Random::Range(0, static_cast<int>(list->size()));
    if (at < 0 || static_cast<size_t>(at) >= list->size()) {
        Engine::Log::Error("GenUtil.GenByMtdList \"{}\": row {} is not in the unlock list", genId, at);
        return std::nullopt;
    }
    const XlsGoods::DUnlock& pick = (*list)[static_cast<size_t>(at)];
    // MMGoods::Unlock drops rows without goods only at the end of a list, so a pick can still land
    // on one further up.
    if (pick.Goods.empty()) {
        Engine::Log::Error("GenUtil.GenByMtdList \"{}\": an unlock row without goods", genId);
        return std::nullopt;
    }
    return pick.Goods;
}

int GenUtil::GenTotal(const GenList& awards) {
    int total = 0;
    // Counts of 3, 1 and 0 need 3 + 1 + 1 = 5 cells; an entry of 0 reserves a cell although
    // GenToMap builds nothing for it.
    for (const auto& [id, count] : awards) total = SafeMath::Add(total, count < 2 ? 1 : count);
    return total;
}

bool GenUtil::GenToMap(Goods* goods, const GenList& genAwards, bool isRemove) {
    if (!goods) {
        Engine::Log::Error("GenToMap: no item to build the drops around");
        return false;
    }
    GMapMap* map = GMapMap::Ins.Get();
    if (!map) {
        Engine::Log::Error("GenToMap {}: the scene has no board", goods->Data().id);
        return false;
    }
    // The drops below reach the trigger through this Ref and not the raw pointer, as by then it
    // may have been despawned and queued for destruction.
    Engine::Ref<Goods> trigger(goods);
    // The cell and the id are copied now because the cell search and the error lines need them
    // after the trigger has left the board.
    const std::string centre = goods->Coord();
    const std::string triggerId = goods->Data().id;
    if (!map->grids.Contains(centre)) {
        Engine::Log::Error("GenToMap {}: the item stands on no tile (\"{}\")", triggerId, centre);
        return false;
    }
    const Engine::Ref<Goods>* standing = map->items.Find(centre);
    const bool onItsCell = standing && standing->Get() == goods;
    // The trigger's cell counts only when it leaves it, and only if it really stands there.
    const int open = GWoldGameAR::OpenCellCount() + (isRemove && onItsCell ? 1 : 0);
    const int need = GenTotal(genAwards);
    // With 4 open cells and a trigger that gives up its own, open is 5 and a list needing 5 still
    // fits.
    if (open < need) {
        Engine::Log::Info("GenToMap {}: {} cells needed, {} open", triggerId, need, open);
        EvIsland::Ins().OnLackOfTile.Raise();
        return false;
    }
    // From here on the function returns true even if single drops fail; those are logged and not
    // tried again. The origin is read before the trigger is taken apart.
    const Goods::GenBy origin = OriginOf(goods->Data().type);
    if (isRemove) {
        // The trigger must give up its tile before the first drop is built there.
        GWoldGameAR::MojTileRemove(goods);
        // The item's own leaving step first (its worker back to the pool, its tips gone), as on
        // every other way off the board.
        goods->DeSpawn();
        // Deferred to the frame's end: the drops below still fly out from where it stood.
        Kelvo::GameApp::Destroy(goods->GetObject());
    }
    // The first drop takes the trigger's cell when the trigger leaves it.
    bool toCentre = isRemove && onItsCell;
    for (const auto& [id, count] : genAwards) {
        const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
        if (!row) {
            Engine::Log::Error("GenToMap GoodsId {}", id);
            continue;
        }
        const bool first = toCentre;
        // The centre is handed out once. An id without a goods row is skipped above this line, so
        // the centre then passes to the next id that has one.
        toCentre = false;
        // A copy: building an item may run searches that refill the shared list.
        const std::vector<std::string> cells =
            count > 0 ? GMapGrid::GridReapGet(centre, count) : std::vector<std::string>();
        // Owned counts go by the row each item was built as (a conversion may change it).
        Engine::OrderedMap<const DGoodsItem*, int> built;
        for (int k = 0; k < count; ++k) {
            // When the first drop takes the centre, the found cells shift by one: for a count of
            // 3, k = 0 uses the centre and k = 1 and 2 use cells[0] and cells[1]. At k = 0 the
            // subtraction wraps around, so both uses of the index test for that case first.
            const size_t at = static_cast<size_t>(first ? k - 1 : k);
            if (!(first && k == 0) && at >= cells.size()) {
                Engine::Log::Error("GenToMap {}: no free cell for {} of {} x {}", triggerId, k + 1,
                                   count, id);
                // Later items of this id would need even higher indexes, so the loop ends here;
                // the next id runs its own search.
                break;
            }
            const std::string& cell = first && k == 0 ? centre : cells[at];
            // Errors are caught per item, since the trigger may already be gone and one failure
            // must not cost the remaining drops.
            try {
                Goods* item = GWoldGameAR::BuildMojectArc(origin, *row, cell, trigger.Get(), "{}");
                if (!item) continue;
                if (const DGoodsItem* as = ResFunc::Ins().GoodsById(item->Data().id)) built[as] += 1;
            } catch (const std::exception& e) {
                Engine::Log::Error("GenToMap {}: {} at {} not built: {}", triggerId, id, cell, e.what());
            }
        }
        for (const auto& [as, n] : built) {
            try {
                // Goods that still need building and products are not counted here. The others are
                // added per row, so three items of one row raise OnMojectAdd once with 3.
                if (!ResFunc::Ins().IsNeedBuild(*as) && as->type != DGoodsType::PRODUCT)
                    OwnMapMajor::Ins().Goods.OwnGoodsAdd(as, n);
            } catch (const std::exception& e) {
                Engine::Log::Error("GenToMap {}: {} x {} not counted: {}", triggerId, n, as->id, e.what());
            }
        }
    }
    return true;
}

std::vector<std::string> GenUtil::Maybe(const DGoodsItem& trigger, const DGenItem& dGen) {
    // The key is the trigger's id alone, so once a list is stored dGen is no longer looked at, and
    // TYPE or LEVEL results stay as first resolved.
    if (const std::vector<std::string>* cached = m_Maybe.Find(trigger.id)) return *cached;
    std::vector<std::string> all;
    MaybeList(&trigger, dGen.Gens, all);
    std::vector<std::string> distinct;
    std::unordered_set<std::string> seen;
    // The order of first appearance is kept: a, b, a becomes a, b. The set stores its own copy of
    // an id, so the string can be moved out afterwards.
    for (std::string& id : all)
        if (seen.insert(id).second) distinct.push_back(std::move(id));
    m_Maybe.Put(trigger.id, std::move(distinct));
    return m_Maybe.At(trigger.id);
}

void GenUtil::MaybeList(const DGoodsItem* trigger, const std::vector<GenEntry>& data,
                        std::vector<std::string>& maybeList) {
    for (const GenEntry& entry : data) MaybeOne(trigger, entry, maybeList);
}

void GenUtil::MaybeOne(const DGoodsItem* trigger, const GenEntry& idCount, std::vector<std::string>& maybeList) {
    const std::string& id = idCount.Item1;
    if (IsMtdList(id)) {
        // A real draw picks one row; the preview lists each unlocked row that names goods.
        for (const XlsGoods::DUnlock& row : MaybeByMtdList(id))
            if (!row.Goods.empty()) maybeList.push_back(row.Goods);
        return;
    }
    if (const DGenID* const* gen = ResDesign::Design().XlsGen.DicGenID.Find(id)) {
        if (*gen) MaybeByID(trigger, **gen, maybeList);
        return;
    }
    // Plain goods ids arrive here too, and GenByMtd returns them unchanged.
    if (std::optional<std::string> one = GenByMtd(trigger, id))
        maybeList.push_back(std::move(*one));
    else
        Engine::Log::Error("GenUtil.MaybeOne: \"{}\" resolves to nothing, left out of the preview", id);
}

void GenUtil::MaybeByID(const DGoodsItem* trigger, const DGenID& data, std::vector<std::string>& maybeList) {
    for (const DWightReplace& w : data.Weights) {
        if (IsGoodsId(w.Goods)) {
            maybeList.push_back(w.Goods);
            continue;
        }
        // This stays empty for a weight that names another draw, so the preview leaves out what
        // GenByID refuses to yield.
        std::optional<std::string> one;
        if (IsGenId(w.Goods))
            Engine::Log::Error("GenUtil.MaybeByID {}: the weight \"{}\" names another draw", data.Id, w.Goods);
        else
            one = GenByMtd(trigger, w.Goods);
        if (one)
            maybeList.push_back(std::move(*one));
        else
            Engine::Log::Error("GenUtil.MaybeByID {}: \"{}\" resolves to nothing, left out of the preview",
                               data.Id, w.Goods);
    }
}

std::vector<XlsGoods::DUnlock> GenUtil::MaybeByMtdList(const std::string& genId) {
    const std::vector<XlsGoods::DUnlock>* list = UnlockListOf(genId);
    // A copy is returned, and an id that belongs to neither list gives an empty one.
    return list ? *list : std::vector<XlsGoods::DUnlock>();
}

} // namespace Tidewold
