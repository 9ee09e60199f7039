#pragma once
#include "Scripts/Moject/GsPlaceholder.h"

namespace Tidewold {

// A finished NPC, an order maker. Until its behaviour is written it keeps its saved state as loaded;
// it registers with the order dispatcher when it is initialised.
class GsNpcRole : public GsPlaceholder {
public:
    void OnInit(const Json& json) override;
};

} // namespace Tidewold
