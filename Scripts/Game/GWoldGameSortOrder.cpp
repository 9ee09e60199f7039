/*
 * Places item icons and the things drawn over them by copying or computing two numbers, a layer
 * and an order. The static rules start from an item, fetch its icon through IconOf, and either set
 * the icon itself or pass its numbers plus a small delta to an attachment through AboveIcon. The
 * instance part listens to the EvMoject hub from Awake to OnDestroy and moves icons between the
 * resting, tutorial and landing states. A missing item, icon or target ends a rule with an error
 * line and no change. Attachments get a snapshot, so a rule must run again after its icon moves.
 */
#include "Scripts/Game/GWoldGameSortOrder.h"

#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Core/Log.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/UI/Canvas.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Game/Map/GMapTile.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Quest/GWoldGuide.h"

#include <algorithm>
#include <cmath>

namespace Tidewold {

namespace {

constexpr Engine::Color kLit{1, 1, 1, 1};
constexpr Engine::Color kDimmed{0.5f, 0.5f, 0.5f, 1};

// The rule name goes into the error line, so a null item can be traced to the rule that received
// it. Callers only have to test the result and stay silent themselves.
Engine::SpriteRenderer* IconOf(Goods* goods, const char* rule) {
    if (!goods) {
        Engine::Log::Error("GWoldGameSortOrder.{}: no item", rule);
        return nullptr;
    }
    Engine::SpriteRenderer* icon = goods->Icon();
    if (!icon) Engine::Log::Error("GWoldGameSortOrder.{}: {} has no icon", rule, goods->Data().id);
    return icon;
}

void Place(Engine::Sortable& target, int layer, int order) {
    target.SetSortingLayerID(layer);
    target.SetSortingOrder(order);
}

// The tutorial's hole over a cell is the first child of its tile, active while the cell is highlighted.
bool HasActiveHole(Goods& goods) {
    // An item without a tile, such as one off the board, counts as having no hole.
    GMapTile* tile = goods.Tile();
    if (!tile) return false;
    Engine::SceneObject* first = tile->GetObject()->Child(0);
    return first && first->ActiveSelf();
}

} // namespace

// Truncation goes toward zero on both sides: y 2.57 gives 1000 - 25 = 975 and y -2.57 gives 1000 +
// 25 = 1025. A NaN or infinite y is treated as 0 and gives 1000. A difference of 0.1 world units
// shifts the order by one, which is why the deltas over an icon are kept small.
int GWoldGameSortOrder::RestingOrder(float worldY) {
    // Far off the map the order only has to stay on its side of the 16-bit range.
    double scaled = std::isfinite(worldY) ? std::clamp(static_cast<double>(worldY) * 10.0, -1e6, 1e6) : 0.0;
    return 1000 - static_cast<int>(std::trunc(scaled));
}

bool GWoldGameSortOrder::AboveIcon(Goods* goods, Engine::Sortable* target, int delta, const char* rule) {
    Engine::SpriteRenderer* icon = IconOf(goods, rule);
    if (!icon) return false;
    if (!target) {
        Engine::Log::Error("GWoldGameSortOrder.{}: nothing to sort over {}", rule, goods->Data().id);
        return false;
    }
    // With the icon at 975, delta 1 puts the target at 976, delta 2 at 977 and delta 3 at 978, in
    // the icon's current layer.
    Place(*target, icon->SortingLayerID(), icon->SortingOrder() + delta);
    return true;
}

// The order falls to 0, below usual resting values near 1000, so the icon's place against resting
// items depends on the Touch layer and not on the order.
void GWoldGameSortOrder::OnTapMoveBegin(Goods* goods) {
    if (auto* icon = IconOf(goods, "OnTapMoveBegin")) Place(*icon, Engine::SortingLayer::Touch, OrderTouch);
}

// The item stays in the Goods layer, so the order alone lifts it. OnMovingTargetEnd puts the
// resting order back.
void GWoldGameSortOrder::OnThrowBegin(Goods* goods) {
    if (auto* icon = IconOf(goods, "OnThrowBegin")) Place(*icon, Engine::SortingLayer::Goods, OrderThrow);
}

void GWoldGameSortOrder::GsSortOrderMapTile(Engine::SpriteRenderer* sprite) {
    if (!sprite) {
        Engine::Log::Error("GWoldGameSortOrder.GsSortOrderMapTile: no sprite");
        return;
    }
    Place(*sprite, Engine::SortingLayer::Default, OrderMapTile);
}

void GWoldGameSortOrder::GsSortOrderTipIco(Goods* goods, Engine::SpriteRenderer* sprite) {
    AboveIcon(goods, sprite, 1, "GsSortOrderTipIco");
}

void GWoldGameSortOrder::GsSortOrderTipIco(Goods* goods, Engine::Canvas* canvas) {
    AboveIcon(goods, canvas, 1, "GsSortOrderTipIco");
}

void GWoldGameSortOrder::GsSortOrderWorker(Goods* goods, Engine::SpriteRenderer* sprite) {
    AboveIcon(goods, sprite, 1, "GsSortOrderWorker");
}

void GWoldGameSortOrder::GsSortOrderWorker(Goods* goods, Engine::SortingGroup* group) {
    AboveIcon(goods, group, 1, "GsSortOrderWorker");
}

void GWoldGameSortOrder::GsSortOrderGACount(Goods* goods, Engine::SortingGroup* group) {
    AboveIcon(goods, group, 1, "GsSortOrderGACount");
}

void GWoldGameSortOrder::GsSortOrderReapVfx(Goods* goods, Engine::ParticleSystemRenderer* renderer) {
    Engine::SpriteRenderer* icon = IconOf(goods, "GsSortOrderReapVfx");
    if (!icon) return;
    if (!renderer) {
        Engine::Log::Error("GWoldGameSortOrder.GsSortOrderReapVfx: no effect over {}", goods->Data().id);
        return;
    }
    // The effect keeps its own layer.
    renderer->SetSortingOrder(icon->SortingOrder() + 1);
}

// Delta 2 draws the arrow over the tip, worker and count marks at 1, and under the timer and
// function tip at 3.
void GWoldGameSortOrder::GsSortOrderArrow(Goods* goods, Engine::SpriteRenderer* sprite) {
    AboveIcon(goods, sprite, 2, "GsSortOrderArrow");
}

// Here the panel takes the icon's place as the base, so no item is needed.
void GWoldGameSortOrder::GsSortOrderArrow(Engine::Canvas* canvas, Engine::SpriteRenderer* sprite) {
    if (!canvas || !sprite) {
        Engine::Log::Error("GWoldGameSortOrder.GsSortOrderArrow: no panel or no arrow");
        return;
    }
    Place(*sprite, canvas->SortingLayerID(), canvas->SortingOrder() + 2);
}

void GWoldGameSortOrder::GsSortOrderTimer(Goods* goods, Engine::Canvas* canvas) {
    AboveIcon(goods, canvas, 3, "GsSortOrderTimer");
}

void GWoldGameSortOrder::GsSortOrderTipFunc(Goods* goods, Engine::Canvas* canvas) {
    AboveIcon(goods, canvas, 3, "GsSortOrderTipFunc");
}

// While the tutorial runs, an icon that is neither opened by a hole nor owned by a player below
// level 3 keeps the layer and order it already has.
void GWoldGameSortOrder::SetOrderInMap(Goods* goods) {
    Engine::SpriteRenderer* icon = IconOf(goods, "SetOrderInMap");
    if (!icon) return;
    GWoldGuide* guide = GWoldGuide::Ins.Get();
    // No guide object in the scene counts as no tutorial.
    if (!guide || !guide->isInGuide) {
        Place(*icon, Engine::SortingLayer::Goods, RestingOrder(goods->Position().y));
        return;
    }
    // Under the mask only the cells the tutorial opens (all of them for a new player) stand out.
    if (OwnMapMajor::Ins().Profile.Level < 3 || HasActiveHole(*goods)) SetOrderInGuide(goods);
}

void GWoldGameSortOrder::SetOrderInGuide(Goods* goods) {
    if (auto* icon = IconOf(goods, "SetOrderInGuide"))
        Place(*icon, Engine::SortingLayer::Hover, RestingOrder(goods->Position().y));
}

// Highlighted and dimmed icons both go to the Hover layer; only the colour tells them apart.
void GWoldGameSortOrder::OnMojInGuide(Goods* goods, bool isHighlight) {
    Engine::SpriteRenderer* icon = IconOf(goods, "OnMojInGuide");
    if (!icon) return;
    SetOrderInGuide(goods);
    icon->SetColor(isHighlight ? kLit : kDimmed);
}

// The colour is restored in any case, but the layer depends on isInGuide at the time of the call:
// while it is still set, SetOrderInMap chooses Hover or leaves the icon where it is.
void GWoldGameSortOrder::OnMojOutGuide(Goods* goods) {
    Engine::SpriteRenderer* icon = IconOf(goods, "OnMojOutGuide");
    if (!icon) return;
    SetOrderInMap(goods);
    icon->SetColor(kLit);
}

// Replaces the flight order with one from the landing position, so the item must already stand at
// its target. It does not ask whether the tutorial is on.
void GWoldGameSortOrder::OnMovingTargetEnd(Goods* goods) {
    if (auto* icon = IconOf(goods, "OnMovingTargetEnd"))
        Place(*icon, Engine::SortingLayer::Goods, RestingOrder(goods->Position().y));
}

void GWoldGameSortOrder::Awake() {
    // A component that fails to claim the instance subscribes to nothing, so one event is not
    // handled twice.
    if (!ClaimInstance()) return;
    auto& hub = EvMoject::Ins();
    hub.OnInGuide.Add(this, &GWoldGameSortOrder::OnMojInGuide);
    hub.OnOutGuide.Add(this, &GWoldGameSortOrder::OnMojOutGuide);
    hub.OnMovingTargetEnd.Add(this, &GWoldGameSortOrder::OnMovingTargetEnd);
}

// The handlers are bound to this object, so a subscription added in Awake needs its matching
// removal here.
void GWoldGameSortOrder::OnDestroy() {
    auto& hub = EvMoject::Ins();
    hub.OnInGuide.Remove(this, &GWoldGameSortOrder::OnMojInGuide);
    hub.OnOutGuide.Remove(this, &GWoldGameSortOrder::OnMojOutGuide);
    hub.OnMovingTargetEnd.Remove(this, &GWoldGameSortOrder::OnMovingTargetEnd);
}

} // namespace Tidewold
