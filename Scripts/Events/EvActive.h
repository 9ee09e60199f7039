/*
 * Signals the start and end of timed targets and buffs; a Reset of the hub drops the handlers
 * attached through Ins().
 */
#pragma once
#include "Scripts/Events/EvHub.h"
#include "Scripts/Events/EvTypes.h"

namespace Tidewold {

// The timed activities.
class EvActive : public EvHub<EvActive> {
public:
    HubEvent<> OnAtvTargetOpen;
    HubEvent<> OnAtvTargetOver;
    HubEvent<bool> OnAtvTargetExp;
    HubEvent<BufferType> OnAtvBuffOpen;
    HubEvent<> OnAtvBuffOver;

private:
    friend class EvHub<EvActive>;
    EvActive() = default;
};

} // namespace Tidewold
