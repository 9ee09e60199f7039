#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// The infinite-energy item. Until its behaviour is written it keeps its saved state as loaded.
class GsExEnergy : public GsPlaceholder {
public:
    bool CanMerge() override { return false; }
};

} // namespace Tidewold
