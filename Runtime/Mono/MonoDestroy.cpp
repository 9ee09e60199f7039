/*
 * With isAuto off, nothing is scheduled until a caller runs Destroy itself.
 */
#include "Runtime/Mono/MonoDestroy.h"

#include "Engine/Core/SceneObject.h"

namespace Kelvo {

void MonoDestroy::Start() {
    if (isAuto) Destroy(time);
}

void MonoDestroy::Destroy(float delay) {
    Engine::Destroy(GetObject(), delay);
}

} // namespace Kelvo
