/*
 * Keeps the player's goods counts by type and derives from them the next castle and NPC role, and
 * from the profile level the unlocked marks, products and cooking rows. OnRestored sets up all
 * derived values, so the owned goods and the profile must be loaded before it runs. OwnGoodsAdd
 * does not recompute them itself; it changes the count and raises OnMojectAdd.
 */
#include "Scripts/Data/Model/MMGoods.h"

#include "Design/DataAsset/ResDesign.h"
#include "Design/Utility/DesignAccess.h"
#include "Design/Utility/ResFunc.h"
#include "Design/Utility/SafeMath.h"
#include "Engine/Core/Log.h"
#include "Scripts/Data/Model/OwnProfile.h"
#include "Scripts/Events/EvMoject.h"

#include <stdexcept>

namespace Tidewold {

void MMGoods::OwnGoodsAdd(const DGoodsItem* goods, int delta) {
    if (!goods) return;
    // Indexing creates a missing id, and IsGoodsOwned tests for the key and not the count, so even
    // a delta of 0 makes the goods owned.
    int32_t& count = OwnGoodsType(goods->type)[goods->id];
    count = SafeMath::Add(count, delta);
    auto& ev = EvMoject::Ins().OnMojectAdd;
    if (ev) ev.Raise(goods, delta);
}

MMGoods::IdCounts& MMGoods::OwnGoodsType(DGoodsType type) {
    return Owned[type];
}

int MMGoods::OwnGoodsProduct(const std::string& id) const {
    const IdCounts* products = Owned.Find(DGoodsType::PRODUCT);
    if (!products) return 0;
    const int32_t* n = products->Find(id);
    return n ? *n : 0;
}

bool MMGoods::OwnGoodsNpc(const std::string& id) const {
    const IdCounts* npcs = Owned.Find(DGoodsType::NPC);
    return npcs && npcs->Contains(id);
}

bool MMGoods::IsGoodsOwned(const DGoodsItem& goods) const {
    const IdCounts* ids = Owned.Find(goods.type);
    return ids && ids->Contains(goods.id);
}

bool MMGoods::IsGoodsOwned(const std::string& id) const {
    const DGoodsItem* row = ResFunc::Ins().GoodsById(id);
    if (!row) throw std::out_of_range("MMGoods.IsGoodsOwned: " + id + " is not a goods row");
    return IsGoodsOwned(*row);
}

std::string MMGoods::NextOf(const std::vector<std::string>& ids) const {
    for (const std::string& id : ids)
        if (!IsGoodsOwned(id)) return id;
    // Once all ids are owned, the last one remains the next.
    return DesignAt(ids, static_cast<long>(ids.size()) - 1, "the next goods list");
}

void MMGoods::HomeCastleNextBuild(const DGoodsItem*) {
    m_HomeCastleNext = NextOf(ResDesign::Design().XlsGoods.HomeCastles);
}

void MMGoods::NpcRoleNextBuild(const DGoodsItem*) {
    m_NpcRoleNext = NextOf(ResDesign::Design().XlsGoods.NpcRoles);
}

const DGoodsItem* MMGoods::HomeCastleNext() const {
    return ResFunc::Ins().GoodsById(m_HomeCastleNext);
}
const DGoodsItem* MMGoods::NpcRoleNext() const {
    return ResFunc::Ins().GoodsById(m_NpcRoleNext);
}

std::vector<XlsGoods::DUnlock> MMGoods::Unlock(const std::vector<XlsGoods::DUnlock>& source, int level,
                                               bool distinct) {
    std::vector<XlsGoods::DUnlock> kept;
    // A row with Level 5 and Delete 9 counts from level 5 through 9; a Delete of 0 or less sets no
    // end.
    for (const XlsGoods::DUnlock& row : source)
        if (row.Level <= level && (row.Delete <= 0 || row.Delete >= level)) kept.push_back(row);
    if (kept.empty()) kept.push_back(DesignAt(source, 0, "the unlock table"));
    if (distinct) {
        // From the back: a row whose goods equals the one after it goes, so each run keeps its last
        // row (and a trailing row without goods is dropped, as the remembered id starts empty).
        std::string last;
        // Only neighbours are merged: A, A, B, A becomes A, B, A. Counting down means an erase
        // shifts only rows already visited.
        for (size_t i = kept.size(); i-- > 0;) {
            if (kept[i].Goods == last)
                kept.erase(kept.begin() + static_cast<long>(i));
            else
                last = kept[i].Goods;
        }
    }
    return kept;
}

void MMGoods::BuildLvlGsUnlock() {
    const XlsGoods& design = ResDesign::Design().XlsGoods;
    const int level = OwnProfile::Ins().Level;
    LvlMarks = Unlock(design.UnlockCropUnit, level, true);
    LvlProducts = Unlock(design.UnlockCropCereal, level, true);
    LvlCooks = Unlock(design.UnlockCropCook, level, false);
}

void MMGoods::BugFix(int level) {
    if (level < 14) return;
    // The ownership test lets this run again without adding a box twice.
    for (const char* id : {BoxHHH1, BoxHHH2, BoxHHH3})
        if (!IsGoodsOwned(id)) OwnGoodsAdd(ResFunc::Ins().GoodsById(id), 1);
}

void MMGoods::OnRestored() {
    const XlsGoods& design = ResDesign::Design().XlsGoods;
    // The first rows are set beforehand as a fallback: IsGoodsOwned throws for an id without a
    // goods row, and the values then stay usable.
    m_HomeCastleNext = DesignAt(design.HomeCastles, 0, "XlsGoods.HomeCastles");
    m_NpcRoleNext = DesignAt(design.NpcRoles, 0, "XlsGoods.NpcRoles");
    try {
        HomeCastleNextBuild(nullptr);
        NpcRoleNextBuild(nullptr);
    } catch (const std::exception& e) {
        Engine::Log::Error("MMGoods.OnRestored: {}", e.what());
    }
    BuildLvlGsUnlock();
}

} // namespace Tidewold
