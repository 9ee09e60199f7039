/*
 * Forwards an analytics category to whichever bridge KelvoBridge::Plat returns.
 */
#include "Runtime/Bridge/Analy.h"

#include "Runtime/Bridge/KelvoBridge.h"

namespace Kelvo {

void Analy::AppAnaly(const std::string& category) {
    KelvoBridge::Plat()->AppAnaly(category);
}

} // namespace Kelvo
