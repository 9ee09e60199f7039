#include "Design/DataXls/XlsBase.h"

#include "Engine/Core/Random.h"

#include <limits>

namespace Tidewold {

int XlsBase::Random(Engine::Vector2Int v) {
    if (v.x >= v.y) return v.x;
    // The engine's integer range excludes its upper end; the top int cannot be the bound + 1.
    int top = v.y == std::numeric_limits<int>::max() ? v.y : v.y + 1;
    return Engine::Random::Range(v.x, top);
}

} // namespace Tidewold
