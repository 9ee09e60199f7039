/*
 * Keeps one looping arrow for each requesting component, in a map keyed by that component's
 * pointer. ShowUI clears the requester's earlier arrow through HideUI, builds a new one as a child
 * of the target and records it; ArrowOf reads the same map. The tween is tagged with the arrow
 * object, which is how HideUI finds it again to stop it.
 */
#include "Scripts/GUI/GWoldArrow.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Tidewold {

namespace {

// Only ShowUI reports a missing service; HideUI and ArrowOf treat it as having no arrow.
GWoldArrow* Service(const char* op) {
    GWoldArrow* arrows = GWoldArrow::Ins.Get();
    if (!arrows) Engine::Log::Error("GWoldArrow.{}: the scene has no arrow service", op);
    return arrows;
}

} // namespace

void GWoldArrow::ShowUI(const Engine::Component* from, Engine::Transform* target) {
    GWoldArrow* self = Service("ShowUI");
    if (!self || !from || !target) return;
    HideUI(from);
    auto* o = Engine::SceneObject::Create<Engine::RectTransform>("GWoldArrow", target->GetObject());
    auto* rt = o->GetTransformAs<Engine::RectTransform>();
    rt->SetSizeDelta({Size, Size});
    // HUD targets sit along the top of the screen: the arrow stands under the target, turned to
    // point up at it, clear of the bars above.
    const Engine::Vector3 below{0, -Size, 0};
    rt->SetLocalPosition(below);
    rt->SetLocalRotationZ(180);
    auto* image = o->AddComponent<Engine::Image>();
    image->SetSpriteName(Sprite);
    image->RaycastTarget = false;
    // With Size 64 and BounceHeight 16 the arrow swings between y = -64 and y = -48, 0.4 s each
    // way, without end.
    Engine::Tweens::LocalMoveY(rt, below.y + BounceHeight, BounceTime)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetTarget(o);
    self->ArrowsUI[from] = o;
}

void GWoldArrow::HideUI(const Engine::Component* from) {
    GWoldArrow* self = Ins.Get();
    if (!self) return;
    auto it = self->ArrowsUI.find(from);
    if (it == self->ArrowsUI.end()) return;
    if (Engine::SceneObject* o = it->second.Get()) {
        // The tween loops forever, so it has to be killed before its object goes. The entry is
        // erased even when the object no longer exists.
        Engine::Tweens::Kill(o);
        o->SetActive(false);
        Engine::Destroy(o);
    }
    self->ArrowsUI.erase(it);
}

Engine::SceneObject* GWoldArrow::ArrowOf(const Engine::Component* from) {
    GWoldArrow* self = Ins.Get();
    if (!self) return nullptr;
    auto it = self->ArrowsUI.find(from);
    return it == self->ArrowsUI.end() ? nullptr : it->second.Get();
}

} // namespace Tidewold
