#pragma once
#include "Design/DataXls/DGoodsItem.h"
#include "Design/Utility/Built.h"
#include "Design/Utility/IDWeight.h"
#include "Design/Utility/TupleV2.h"
#include "Engine/Core/OrderedMap.h"

#include <string>
#include <vector>

namespace Tidewold {

// A weight entry of a named draw. The second weight is carried but no draw reads it.
struct DWightReplace : IDWeight {
    std::string Goods;
    int m_Weight = 0;
    int m_Replace = 0;

    DWightReplace() = default;
    DWightReplace(std::string goods, int weight, int replace)
        : Goods(std::move(goods)), m_Weight(weight), m_Replace(replace) {}
    int Weighting(bool replace) const override { return replace ? m_Replace : m_Weight; }
};

// A named weighted draw.
struct DGenID {
    std::string Id;
    std::vector<DWightReplace> Weights;
};

// The contents of a chest.
struct DGenItem {
    std::string Goods;
    std::vector<GenEntry> Gens;
};

// One use of a gathering point.
struct DGAItem {
    int Type = 0; // 3: the last use yields GensX like the others
    int Level = 0;
    int Time = 0;
    int Energy = 0;
    int Exp = 0;
    std::vector<GenEntry> GensX;
    std::vector<GenEntry> GensLast; // empty = the same as GensX
};

// What chests and gathering points yield, and the named weighted draws.
class XlsGenerate {
public:
    static constexpr const char* GANewbie = "GA_XX1";
    static constexpr const char* GACountXX2 = "XX2";
    static constexpr const char* GACountX2 = "X2";

    std::vector<DGenItem> Box; // own rows by goods id, then the general rows of chest levels 1, 2, 3
    std::vector<DGAItem> GA1;  // ordinary gathering points
    std::vector<DGAItem> GA2;  // fixed gathering points
    std::vector<DGAItem> GA3;  // the beginner's gathering point
    std::vector<DGenID> GenIds;
    std::vector<std::string> GenMtd; // authored with the table; nothing reads it

    // Built by Init.
    Built<Engine::OrderedMap<std::string, const DGenID*>> DicGenID;
    Built<Engine::OrderedMap<std::string, const DGenItem*>> DicBoxItem;

    void Init();
    // The chest's own row, else the general row of its level (1 to 3).
    const DGenItem& BoxData(const DGoodsItem& data) const;
    // The gathering row of the use after gaLvl earlier uses.
    const DGAItem& GetGAItem(const DGoodsItem& data, int gaLvl) const;
    // Uses of a gathering point by the end of its id.
    static int GACount(const DGoodsItem& goods);
};

} // namespace Tidewold
