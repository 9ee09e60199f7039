#pragma once
#include "Scripts/Events/EvHub.h"

namespace Tidewold {

// The one event raised just before the save tree is written. Reset by every load of the save tree.
class EvData : public EvHub<EvData> {
public:
    HubEvent<> SaveBefore;

private:
    friend class EvHub<EvData>;
    EvData() = default;
};

} // namespace Tidewold
