/*
 * Each handler looks iTap up afresh and passes the event on with the object this component sits
 * on; with no receiver, the event is dropped silently.
 */
#include "Runtime/EventSys/TapCollider2DEvent.h"

namespace Kelvo {

void TapCollider2DEvent::OnPointerDown(Engine::PointerEventData& e) {
    if (ITapEvent* t = iTap.Get()) t->OnTapDown(GetObject(), e);
}

void TapCollider2DEvent::OnDrag(Engine::PointerEventData& e) {
    if (ITapEvent* t = iTap.Get()) t->OnTapMove(GetObject(), e);
}

void TapCollider2DEvent::OnPointerUp(Engine::PointerEventData& e) {
    if (ITapEvent* t = iTap.Get()) t->OnTapUp(GetObject(), e);
}

} // namespace Kelvo
