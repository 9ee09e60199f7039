#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A crop at its top level, which is reaped. Until its behaviour is written it keeps its saved state as loaded.
class GsCropReap : public GsPlaceholder {};

} // namespace Tidewold
