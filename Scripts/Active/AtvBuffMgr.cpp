/*
 * Tells whether the single buff held in the save is of the asked kind and running now, so two
 * kinds cannot run together.
 */
#include "Scripts/Active/AtvBuffMgr.h"

#include "Runtime/Date/DateSys.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

namespace Tidewold {

bool AtvBuffMgr::IsRunning(BufferType type) {
    const MMActive::MABuffer& buff = OwnMapMajor::Ins().Active.Buffer;
    if (buff.Id != type) return false;
    const int64_t now = Kelvo::DateSys::CurrentTimeSeconds();
    return buff.Trigger <= now && now < buff.Time;
}

} // namespace Tidewold
