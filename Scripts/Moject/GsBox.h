#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A chest that opens into goods. Until its behaviour is written it keeps its saved state as loaded.
class GsBox : public GsPlaceholder {};

} // namespace Tidewold
