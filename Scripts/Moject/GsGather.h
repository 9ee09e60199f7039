#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A gathering source that pays out on taps. Until its behaviour is written it keeps its saved state
// as loaded.
class GsGather : public GsPlaceholder {};

} // namespace Tidewold
