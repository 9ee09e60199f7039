#include "Scripts/Game/Tooltip/GTipGACountUI.h"

namespace Tidewold {

void GTipGACountUI::Show(Goods*, int, int) {}
void GTipGACountUI::Hide() {}
void GTipGACountUI::OnDestroy() {}

} // namespace Tidewold
