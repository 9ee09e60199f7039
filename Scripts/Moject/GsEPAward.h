#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A reward item. Until its behaviour is written it keeps its saved state as loaded.
class GsEPAward : public GsPlaceholder {};

} // namespace Tidewold
