/*
 * Makes itself the receiver of its own object's TapCollider2DEvent and answers each touch callback
 * with an empty body.
 */
#include "Scripts/Game/Touch/GWoldTouch.h"

#include "Engine/Core/SceneObject.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"

namespace Tidewold {

void GWoldTouch::Awake() {
    // If the claim fails, the collider's receiver is left as it was.
    if (!ClaimInstance()) return;
    if (auto* tap = GetObject()->GetComponent<Kelvo::TapCollider2DEvent>()) tap->iTap = this;
}

void GWoldTouch::OnTapDown(Engine::SceneObject*, Engine::PointerEventData&) {}
void GWoldTouch::OnTapMove(Engine::SceneObject*, Engine::PointerEventData&) {}
void GWoldTouch::OnTapUp(Engine::SceneObject*, Engine::PointerEventData&) {}

} // namespace Tidewold
