#pragma once
#include "Scripts/Moject/ISpeedUp.h"

namespace Tidewold {

class GTipWorker;

// The worker side of a job: a job is started with a worker (or none, as a gnome starts one) and may
// be stopped from the job timer dialog.
class IWorkerUse : public ISpeedUp {
public:
    // Starts a job of `seconds` run by `worker` (none: a job without an avatar) and moves the item
    // into its working state.
    virtual void OnWorkerStart(GTipWorker* worker, int seconds) = 0;
    // Stops the job where the item's kind defines a stop.
    virtual void OnWorkerStop() = 0;
};

} // namespace Tidewold
