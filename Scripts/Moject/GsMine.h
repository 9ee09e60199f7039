#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A mine on a 2x2 block. Until its behaviour is written it keeps its saved state as loaded.
class GsMine : public GsPlaceholder {
public:
    bool IsFour() override { return true; }
};

} // namespace Tidewold
