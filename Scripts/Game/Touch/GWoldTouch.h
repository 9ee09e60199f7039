#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector2.h"
#include "Runtime/EventSys/ITapEvent.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <cstdint>

namespace Engine {
class SceneObject;
}

namespace Tidewold {

// The touch sink of the game scene: a collider routed here takes touches that reach nothing below
// it, and nothing happens.
class GWoldTouch : public Kelvo::MonoSingleton<GWoldTouch>, public Kelvo::ITapEvent {
public:
    // One press.
    struct TouchData {
        Engine::Ref<Engine::SceneObject> target;
        int64_t time = 0; // Unix milliseconds of the press
        Engine::Vector2 original; // screen pixels of the press
        Engine::Vector2 position; // screen pixels of the latest move; original until the first
    };

    void OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapUp(Engine::SceneObject* obj, Engine::PointerEventData& e) override;

protected:
    void Awake() override;
};

} // namespace Tidewold
