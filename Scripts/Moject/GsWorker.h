#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A worker token. Until its behaviour is written it keeps its saved state as loaded.
class GsWorker : public GsPlaceholder {
public:
    bool CanMove() override { return false; }
};

} // namespace Tidewold
