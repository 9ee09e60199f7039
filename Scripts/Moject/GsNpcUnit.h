#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// An NPC fragment below the finished NPC. Until its behaviour is written it keeps its saved state as loaded.
class GsNpcUnit : public GsPlaceholder {};

} // namespace Tidewold
