/*
 * Shows a reward bubble that bobs over an item and looks open or closed depending on the free
 * cells of the board. Show stores the item and the needed count, sets the bob points, starts the
 * fade-in and ends in Refresh, which updates sorting, badge and look. While enabled, the bubble
 * also listens for changes of the empty tiles and updates its look by itself. Hide undoes the
 * binding and returns the object to the pool.
 */
#include "Scripts/Game/Tooltip/GTipHoverRwd.h"

#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Rect.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/ObjPool/MonoPoolMgr.h"
#include "Runtime/UI/ToggleImage.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Game/Map/GMapMap.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsMine.h"

namespace Tidewold {

namespace {

float ItemTop(Goods& item) {
    const float y = item.GetTransform()->Position().y;
    Engine::SpriteRenderer* picture = item.Icon();
    Engine::Rect bounds;
    if (!picture || !picture->WorldBounds(bounds)) return y;
    return bounds.YMax();
}

} // namespace

void GTipHoverRwd::Show(Goods* item, Engine::SpritePtr reward, int need, Engine::SpritePtr badgeSprite) {
    if (!item) {
        Engine::Log::Error("GTipHoverRwd.Show: no item");
        return;
    }
    mItem = item;
    // Stored before Refresh runs, because IsOpen reads the member, not the argument.
    count = need;
    if (Engine::Image* picture = icon.Get()) picture->SetSprite(std::move(reward));
    if (Kelvo::ToggleImage* look = toggle.Get()) look->SetIsOn(true);

    // MineDrop is negative, so adding it lowers the bubble. With the picture's top at y 2 a mine's
    // bubble bobs from 1.8 to 1.9, other items' from 2.0 to 2.1.
    const float off = dynamic_cast<GsMine*>(item) ? MineDrop : 0.f;
    const Engine::Vector3 at = item->GetTransform()->Position();
    const float top = ItemTop(*item);
    targetUp = {at.x, top + Rise + off, at.z};
    targetDown = {at.x, top + off, at.z};
    isTargetUp = true;
    delta = 0;

    // An earlier fade would keep writing alpha over the 0 set below.
    m_Fade.Kill();
    if (Engine::CanvasGroup* g = group.Get()) {
        g->SetAlpha(0);
        m_Fade = Engine::Tweens::Fade(g, 1, FadeTime).SetTarget(this);
    }
    // mItem is already set here, so the sorting in OnEnable works on the new item and not on the
    // previous one.
    GetObject()->SetActive(true);
    GetTransform()->SetPosition(targetDown);
    Refresh(std::move(badgeSprite));
}

void GTipHoverRwd::Refresh(Engine::SpritePtr badgeSprite) {
    Sort();
    if (Engine::Image* b = badge.Get()) {
        // A null sprite means no badge and hides its object. The sprite is moved away in the next
        // step, so the test is stored first.
        const bool shown = badgeSprite != nullptr;
        if (shown) b->SetSprite(std::move(badgeSprite));
        b->GetObject()->SetActive(shown);
        // Each Refresh stops the badge's animation; a caller that wants it running has to call
        // SetBadgeAnim afterwards.
        if (auto* anim = b->GetObject()->GetComponent<Engine::Animator>()) anim->SetEnabled(false);
    }
    OnTileEmptyChange();
}

bool GTipHoverRwd::IsActive() {
    return GetObject()->ActiveSelf();
}

void GTipHoverRwd::SetBadgeAnim(bool isEnable) {
    Engine::Image* b = badge.Get();
    if (!b) return;
    if (auto* anim = b->GetObject()->GetComponent<Engine::Animator>()) anim->SetEnabled(isEnable);
    // Switching the animator off can leave the badge tilted in the middle of a swing, so it is set
    // upright.
    b->GetTransform()->SetLocalRotationZ(0);
}

void GTipHoverRwd::Hide() {
    m_Fade.Kill();
    mItem = nullptr;
    GetObject()->SetActive(false);
    if (Kelvo::MonoPoolMgr* pool = Kelvo::MonoPoolMgr::Ins.Get()) {
        pool->DeSpawn(GetObject(), 0);
        return;
    }
    Engine::Log::Error("GTipHoverRwd.Hide: no pool manager; the bubble is destroyed");
    Kelvo::GameApp::Destroy(GetObject());
}

void GTipHoverRwd::OnClick() {
    Goods* item = mItem.Get();
    // The item can leave the board while its bubble is still up; such a tap is dropped.
    if (!item || item->IsRemoved()) return;
    item->OnTapClick();
}

// A count of 0 or less needs no room and is open. With count 3 the board must have 3 or more empty
// cells; without a map the bubble counts as closed.
bool GTipHoverRwd::IsOpen() const {
    if (count <= 0) return true;
    const GMapMap* map = GMapMap::Ins.Get();
    return map && static_cast<int>(map->empties.Size()) >= count;
}

void GTipHoverRwd::OnTileEmptyChange() {
    const bool open = IsOpen();
    if (Kelvo::ToggleImage* look = toggle.Get()) look->SetIsOn(open);
    if (Engine::SceneObject* mark = closedMark.Get()) mark->SetActive(!open);
}

// Listening lasts only while the bubble is enabled. Changes missed in the pool do no harm, because
// Show ends by working out the look again.
void GTipHoverRwd::OnEnable() {
    EvIsland::Ins().OnTileEmptyChange.Add(this, &GTipHoverRwd::OnTileEmptyChange);
    if (mItem) Sort();
}

void GTipHoverRwd::OnDisable() {
    EvIsland::Ins().OnTileEmptyChange.Remove(this, &GTipHoverRwd::OnTileEmptyChange);
}

void GTipHoverRwd::OnDestroy() {
    // The fade writes to the canvas group, so it must not outlive the bubble.
    m_Fade.Kill();
}

void GTipHoverRwd::Sort() {
    Goods* item = mItem.Get();
    Engine::Canvas* canvas = m_Canvas.Get();
    if (item && canvas) GWoldGameSortOrder::GsSortOrderTipFunc(item, canvas);
}

} // namespace Tidewold
