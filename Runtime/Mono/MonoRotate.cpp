/*
 * Scales speed by frame time: at -200, a 0.02-second frame turns the object -4 degrees.
 */
#include "Runtime/Mono/MonoRotate.h"

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"

namespace Kelvo {

void MonoRotate::Update() {
    Engine::Transform* t = GetTransform();
    t->SetLocalRotationZ(t->LocalRotationZ() + speed * Engine::Time::DeltaTime());
}

} // namespace Kelvo
