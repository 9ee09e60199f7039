/*
 * Turns total exp into a player level and a level into its row; both count on Levels being sorted
 * by ascending Exp.
 */
#include "Design/DataXls/XlsShare.h"

#include "Design/Utility/DesignAccess.h"

#include <algorithm>

namespace Tidewold {

int XlsShare::LvlBuild(int exp) const {
    // This checked read also guards back() below: an empty table throws here.
    if (exp < DesignAt(Levels, 0, "XlsShare.Levels").Exp) return 1;
    if (exp >= Levels.back().Exp) return static_cast<int>(Levels.size());
    for (size_t i = 0; i + 1 < Levels.size(); ++i)
        if (Levels[i].Exp <= exp && exp < Levels[i + 1].Exp) return static_cast<int>(i) + 1;
    return 1;
}

const DLevelItem& XlsShare::LvlItem(int level) const {
    if (level <= 0) return DesignAt(Levels, 0, "XlsShare.Levels");
    long row = std::min<long>(level, static_cast<long>(Levels.size())) - 1;
    return DesignAt(Levels, row, "XlsShare.Levels");
}

} // namespace Tidewold
