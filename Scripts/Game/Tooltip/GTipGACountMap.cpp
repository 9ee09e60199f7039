#include "Scripts/Game/Tooltip/GTipGACountMap.h"

namespace Tidewold {

void GTipGACountMap::Show(Goods*, int, int) {}
void GTipGACountMap::Hide() {}
void GTipGACountMap::OnDestroy() {}

} // namespace Tidewold
