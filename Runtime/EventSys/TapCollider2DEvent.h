#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Input/PointerHandlers.h"
#include "Runtime/EventSys/ITapEvent.h"

namespace Kelvo {

// Forwards the pointer down, drag and up events of the object's 2D collider to iTap, with this object.
class TapCollider2DEvent : public Engine::Behaviour,
                           public Engine::IPointerDownHandler,
                           public Engine::IDragHandler,
                           public Engine::IPointerUpHandler {
public:
    // Set by the game when it creates the object; nothing is forwarded without one.
    Engine::Ref<ITapEvent> iTap;

    void OnPointerDown(Engine::PointerEventData& e) override;
    void OnDrag(Engine::PointerEventData& e) override;
    void OnPointerUp(Engine::PointerEventData& e) override;
};

} // namespace Kelvo
