#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A finished NPC. Until its behaviour is written it keeps its saved state as loaded.
class GsNpcRole : public GsPlaceholder {};

} // namespace Tidewold
