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

// The HUD's NPC-order button. Collected products fly to it, and a tap opens the order dialog. It
// shows once the NPC-order feature is open; its badge shows the most urgent state among the makers
// that reported since the scene started.
class GWoldUINpcMade : public Kelvo::MonoSingleton<GWoldUINpcMade> {
public:
    // The badge; its first child's first child carries the picture.
    Engine::Ref<Engine::Transform> icoBadge;
    // The makers by goods id, in the order they first reported.
    Engine::OrderedMap<std::string, Engine::Ref<GsNpcRole>> mNPCs;
    Engine::Ref<Engine::SceneObject> objMail;

    // The badge: "yes" for the first maker waiting with its materials at hand, else "finish" when an
    // order is done, else "making" while one is made, else hidden.
    void CheckState();
    void OnTapNpcMade();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnMapLoaded();
    void OnNpcMadeOpen();
    void OnNpcStateChange(GsNpcRole* role);
};

} // namespace Tidewold
