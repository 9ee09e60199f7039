/*
 * Builds the activity lookups, which point into the row vectors, so those must not change
 * afterwards.
 */
#include "Design/DataXls/XlsActive.h"

#include <stdexcept>

namespace Tidewold {

void XlsActive::Init() {
    int previous = 0;
    for (const DActiveTarget& row : ActiveTarget) {
        // A new run starts with an empty list: types 1, 1, 2, 1 leave only the last row under 1.
        if (row.Type != previous) DicTarget.Put(row.Type, {});
        auto* list = DicTarget.Find(row.Type);
        if (!list) throw std::runtime_error("XlsActive: the first target row has type 0");
        list->push_back(&row);
        previous = row.Type;
    }
    ListTarget1.clear();
    ListTarget2.clear();
    for (const auto& [type, rows] : DicTarget) (type >= 100 ? ListTarget2 : ListTarget1).push_back(type);
    for (const DActivePkg& pkg : ActivePkg) DicAtvPkg.Put(pkg.Id, &pkg);
}

} // namespace Tidewold
