#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/DataXls/XlsGoods.h"
#include "Engine/Core/OrderedMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tidewold {

// The "Goods" part of the save tree: how many of each goods the player has obtained, the collected
// first-discovery rewards, and the derived next castle, next NPC role and level unlock lists.
class MMGoods {
public:
    using IdCounts = Engine::OrderedMap<std::string, int32_t>;

    static constexpr const char* BoxHHH1 = "BOX_HHH1";
    static constexpr const char* BoxHHH2 = "BOX_HHH2";
    static constexpr const char* BoxHHH3 = "BOX_HHH3";

    // Goods type -> goods id -> count; for PRODUCT the count is a stock the NPC orders spend.
    Engine::OrderedMap<DGoodsType, IdCounts> Owned;
    // Goods id -> 1 once its first-discovery reward was collected.
    IdCounts Achieved;

    // Derived, not saved: rebuilt at every load (and by BuildLvlGsUnlock after a level-up).
    std::vector<XlsGoods::DUnlock> LvlMarks;
    std::vector<XlsGoods::DUnlock> LvlProducts;
    std::vector<XlsGoods::DUnlock> LvlCooks;

    // No row: nothing. Else adds delta (either sign, saturating) and raises EvMoject::OnMojectAdd.
    void OwnGoodsAdd(const DGoodsItem* goods, int delta);
    // The id -> count map of the type, created when missing.
    IdCounts& OwnGoodsType(DGoodsType type);
    // The owned stock of a PRODUCT goods, 0 when none; creates nothing.
    int OwnGoodsProduct(const std::string& id) const;
    bool OwnGoodsNpc(const std::string& id) const;
    // Owned whatever the count (0 or negative included).
    bool IsGoodsOwned(const DGoodsItem& goods) const;
    // An id that is not a goods row is an error.
    bool IsGoodsOwned(const std::string& id) const;
    void RwdGoodsAdd(const std::string& id) { Achieved.Put(id, 1); }
    bool RwdGoodsHad(const std::string& id) const { return Achieved.Contains(id); }

    // The first castle (NPC role) of the design list not owned yet, else the list's last. The row
    // argument is not used.
    void HomeCastleNextBuild(const DGoodsItem* goods = nullptr);
    void NpcRoleNextBuild(const DGoodsItem* goods = nullptr);
    // Rows of the design, none for an id the table lacks.
    const DGoodsItem* HomeCastleNext() const;
    const DGoodsItem* NpcRoleNext() const;

    // The three level unlock lists at OwnProfile::Ins().Level.
    void BuildLvlGsUnlock();
    // The rows of an unlock table valid at a level: never empty (the first row when none is); with
    // distinct, of each run of equal goods ids only the last row stays.
    static std::vector<XlsGoods::DUnlock> Unlock(const std::vector<XlsGoods::DUnlock>& source, int level,
                                                 bool distinct);

    // Old saves of level 14 and more may lack the three HHH boxes; each missing one is added once.
    void BugFix(int level);
    void OnRestored();

    template <class S, class F> static void Members(S& s, F&& m) {
        m("Owned", s.Owned);
        m("Achieved", s.Achieved);
    }

private:
    std::string NextOf(const std::vector<std::string>& ids) const;

    std::string m_HomeCastleNext;
    std::string m_NpcRoleNext;
};

} // namespace Tidewold
