#pragma once
#include "Engine/Core/OrderedMap.h"
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <string>

namespace Engine {
class SceneObject;
class Transform;
} // namespace Engine

namespace Tidewold {

class GsNpcRole;

// The HUD's NPC-order button. Collected products fly to it. It shows once the NPC-order feature is
// open; its badge and the order dialog come with the NPC orders.
class GWoldUINpcMade : public Kelvo::MonoSingleton<GWoldUINpcMade> {
public:
    Engine::Ref<Engine::Transform> icoBadge;
    Engine::OrderedMap<std::string, Engine::Ref<GsNpcRole>> mNPCs;
    Engine::Ref<Engine::SceneObject> objMail;

    void OnTapNpcMade();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMapLoaded();
    void OnNpcMadeOpen();
};

} // namespace Tidewold
