#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// Cooking equipment. Until its behaviour is written it keeps its saved state as loaded.
class GsEQCook : public GsPlaceholder {};

} // namespace Tidewold
