/*
 * Builds the tables' indexes; the rows must be loaded by then.
 */
#include "Design/DataAsset/DesignTables.h"

namespace Tidewold {

void DesignTables::InitAll() {
    XlsGoods.Init();
    XlsQuest.Init();
    XlsGen.Init();
    XlsMap.Init();
    XlsActive.Init();
}

} // namespace Tidewold
