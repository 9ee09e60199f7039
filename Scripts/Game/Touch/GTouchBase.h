#pragma once
#include "Engine/Core/Object.h"
#include "Runtime/EventSys/ITapEvent.h"
#include "Scripts/Game/Touch/GWoldTouch.h"

#include <optional>

namespace Tidewold {

// What the touch receivers share: the record of the last press and the click rule. A receiver is a
// plain object that lives for the whole process, so the colliders' forwarders can hold it.
class GTouchBase : public Engine::Object, public Kelvo::ITapEvent {
public:
    // A click: released within this many milliseconds of the press...
    static constexpr int64_t ClickMillis = 250;
    // ...and moved less than this many screen pixels.
    static constexpr float ClickPixels = 5.f;

    // The last press; none before the first (and after a refused one).
    std::optional<GWoldTouch::TouchData> data;

    void OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapUp(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    virtual void OnTapClick(Engine::SceneObject* obj, Engine::PointerEventData& e);

    // Pans the map against the finger so the map follows it one to one: the camera's target moves
    // by the pointer's delta at the camera's current size. Nothing while two fingers pinch.
    void MoveCamera(const Engine::PointerEventData& e);
};

} // namespace Tidewold
