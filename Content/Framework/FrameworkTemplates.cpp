#include "Content/Framework/FrameworkTemplates.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Runtime/Mono/MonoDeSpawn.h"

namespace Content::Framework {

void RegisterFrameworkTemplates() {
    Engine::Templates::Register(kSamplePooled, [](Engine::SceneObject& o) {
        o.AddComponent<Kelvo::MonoDeSpawn>()->delay = 3;
        Engine::SceneObject::Create("Sprite", &o);
    });
}

} // namespace Content::Framework
