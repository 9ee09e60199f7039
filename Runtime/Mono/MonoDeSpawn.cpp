/*
 * Each enable schedules a return through the pool manager; without a manager the object stays as
 * it is and an error is logged.
 */
#include "Runtime/Mono/MonoDeSpawn.h"

#include "Engine/Core/Log.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"

namespace Kelvo {

void MonoDeSpawn::OnEnable() {
    Invoke("DeSpawn", delay, [this] { DeSpawn(); });
}

void MonoDeSpawn::DeSpawn() {
    if (MonoPoolMgr* mgr = MonoPoolMgr::Ins.Get())
        mgr->DeSpawn(GetObject(), 0);
    else
        Engine::Log::Error("MonoDeSpawn: no pool manager to return {} to", Name());
}

} // namespace Kelvo
