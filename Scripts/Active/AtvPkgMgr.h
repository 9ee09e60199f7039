#pragma once
#include "Engine/Core/Log.h"
#include "Runtime/Mono/MonoSingleton.h"

namespace Tidewold {

// The gift packs. Their records, side icons and rules come with the activity; until then nothing
// is offered.
class AtvPkgMgr : public Kelvo::MonoSingleton<AtvPkgMgr> {
public:
    // A gnome left the board: the gnome pack may be offered again. Only says so in the log yet.
    static void CheckGnomeEP(bool isAutoOpen) { Engine::Log::Info("AtvPkgMgr.CheckGnomeEP {}", isAutoOpen); }
};

} // namespace Tidewold
