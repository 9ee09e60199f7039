/*
 * Each enable schedules DeActiveNow through Invoke; with deFromEnable off, nothing happens until a
 * caller uses DeActive.
 */
#include "Runtime/Mono/MonoActive.h"

#include "Engine/Core/SceneObject.h"

namespace Kelvo {

void MonoActive::OnEnable() {
    if (deFromEnable) DeActive(delay);
}

void MonoActive::DeActive(float after) {
    Invoke("DeActiveNow", after, [this] { DeActiveNow(); });
}

void MonoActive::DeActiveNow() {
    GetObject()->SetActive(false);
}

} // namespace Kelvo
