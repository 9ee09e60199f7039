/*
 * Lets tutorial steps be announced without sender and listener knowing each other; handlers last
 * until the hub's Reset.
 */
#pragma once
#include "Scripts/Events/EvHub.h"
#include "Scripts/Events/EvTypes.h"

namespace Tidewold {

// Tutorial steps.
class EvGuide : public EvHub<EvGuide> {
public:
    HubEvent<> OnGuide1End;
    HubEvent<> OnGuide2Begin;
    HubEvent<Kelvo::UIDialog*> OnGuideEnd; // never raised

private:
    friend class EvHub<EvGuide>;
    EvGuide() = default;
};

} // namespace Tidewold
