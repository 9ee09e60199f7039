#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A product of the fields. Until its behaviour is written it keeps its saved state as loaded.
class GsCropCereal : public GsPlaceholder {};

} // namespace Tidewold
