#pragma once
#include "Engine/Core/Vector2.h"

namespace Tidewold {

class XlsBase {
public:
    // A count range of the tables as a number: uniform from x to y, both included, when x < y;
    // otherwise x.
    static int Random(Engine::Vector2Int v);
};

} // namespace Tidewold
