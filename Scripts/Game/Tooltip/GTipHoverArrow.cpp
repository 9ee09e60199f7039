/*
 * Points a bobbing arrow at a board item or a panel. Show works out the two end points and the
 * sorting for the kind of target, and the base class then moves the arrow between them each frame.
 * Copies are pooled, so Show sets the bob state afresh. Hide plays the exit state and returns the
 * copy only after a delay.
 */
#include "Scripts/Game/Tooltip/GTipHoverArrow.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Map/GIslandLock.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

namespace {

// The top of the item's picture in world y; the item's own y without a picture.
float ItemTop(Goods& item) {
    const float y = item.GetTransform()->Position().y;
    Engine::SpriteRenderer* icon = item.Icon();
    Engine::Rect bounds;
    if (!icon || !icon->WorldBounds(bounds)) return y;
    return bounds.YMax();
}

} // namespace

void GTipHoverArrow::Awake() {
    mAnimator = GetObject()->GetComponentInChildren<Engine::Animator>(true);
    mRender = GetObject()->GetComponentInChildren<Engine::SpriteRenderer>(true);
    // The template's offset has to be saved here, before the first Show over an item sets the
    // picture's local position to zero.
    if (mRender) m_PanelRaise = mRender->GetTransform()->LocalPosition();
    TargetDuration = ArrowDuration;
}

// A pooled copy is enabled again with its handle possibly still set, so it sorts at once; with no
// target SortOverTarget just returns and Show sorts later.
void GTipHoverArrow::OnEnable() {
    SortOverTarget();
    if (Engine::Animator* anim = mAnimator.Get()) anim->Play(StateShow);
}

void GTipHoverArrow::SortOverTarget() {
    Engine::Component* target = mGoods.Get();
    if (!target || !mRender) return;
    // An item is sorted against directly; for any other target the first canvas beneath it,
    // inactive ones included, is passed instead.
    if (auto* item = dynamic_cast<Goods*>(target))
        GWoldGameSortOrder::GsSortOrderArrow(item, mRender.Get());
    else
        GWoldGameSortOrder::GsSortOrderArrow(
            target->GetObject()->GetComponentInChildren<Engine::Canvas>(true), mRender.Get());
}

// Sets the end points from the picture's top. With the item at x 1 and its top at y 2, the plain
// arrow bobs between y 2.32 and 2.52. With a bubble it tilts by 45 degrees and moves along that
// slant, from (1.65, 2.28) to (1.75, 2.38).
void GTipHoverArrow::ShowOverItem(Goods& item, bool hasHover) {
    const Engine::Vector3 at = item.GetTransform()->Position();
    const float top = ItemTop(item);
    if (hasHover) {
        GetTransform()->SetLocalRotationZ(-45);
        targetUp = {at.x + 0.75f, top + 0.38f, at.z};
        targetDown = targetUp - Engine::Vector3{0.1f, 0.1f, 0};
    } else {
        GetTransform()->SetLocalRotationZ(0);
        targetUp = {at.x, top + 0.52f, at.z};
        targetDown = {at.x, top + 0.32f, at.z};
    }
}

void GTipHoverArrow::Show(Engine::Component* target, bool hasHover) {
    mGoods = target;
    if (!target) {
        Engine::Log::Error("GTipHoverArrow.Show: no target");
        return;
    }
    const bool overItem = dynamic_cast<Goods*>(target) != nullptr;
    // If the renderer sits on the arrow's own object, its local position is the arrow's position,
    // so it is left alone. Otherwise the picture is centred over an item and gets its saved offset
    // back over a panel.
    if (Engine::SpriteRenderer* picture = mRender.Get(); picture && picture->GetObject() != GetObject())
        picture->GetTransform()->SetLocalPosition(overItem ? Engine::Vector3{} : m_PanelRaise);
    if (overItem) {
        GetTransform()->SetLocalScale({ItemScale, ItemScale, 1});
        ShowOverItem(*static_cast<Goods*>(target), hasHover);
    } else {
        targetUp = target->GetTransform()->Position();
        targetDown = targetUp - Engine::Vector3{0, PanelDrop, 0};
    }
    SortOverTarget();
    // Position, direction and time must agree: the arrow stands at the low point with a fresh leg
    // going up. A leftover delta would make the next Update jump part of the way.
    GetTransform()->SetPosition(targetDown);
    isTargetUp = true;
    delta = 0;
}

void GTipHoverArrow::Hide() {
    if (Engine::Animator* anim = mAnimator.Get()) anim->Play(StateHide);
    Kelvo::MonoPoolMgr* pool = Kelvo::MonoPoolMgr::Ins.Get();
    Kelvo::GameApp* app = Kelvo::GameApp::Ins.Get();
    if (!pool || !app) {
        Engine::Log::Error("GTipHoverArrow.Hide: no pool or app to return the arrow with; it is destroyed");
        Kelvo::GameApp::Destroy(GetObject());
        return;
    }
    // The pool parks a copy at once, so the exit waits here.
    Engine::Ref<Kelvo::MonoPoolMgr> owner(pool);
    // Both are held as handles because either object may be destroyed during the 0.3 s wait; the
    // callback then does nothing.
    Engine::Ref<Engine::SceneObject> self(GetObject());
    app->PostDelayed(HideTime, [owner, self] {
        if (owner && self) owner->DeSpawn(self.Get(), 0);
    });
}

} // namespace Tidewold
