#pragma once
#include "Scripts/Moject/GsGather.h"

namespace Tidewold {

// A gathering source fixed to its cell: it neither moves nor merges.
class GsGatherFix : public GsGather {
public:
    bool CanMove() override { return false; }
    bool CanMerge() override { return false; }
};

} // namespace Tidewold
