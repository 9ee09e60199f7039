#pragma once
#include "Runtime/Mono/MonoSingleton.h"

namespace Engine {
class Canvas;
class ParticleSystemRenderer;
class Sortable;
class SortingGroup;
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

class Goods;

// Every rule that sets the sorting layer and order of an item's icon and of what hangs on an item,
// and the switch between the normal and the tutorial highlight look. Lower items on screen draw on
// top: the resting order grows as the world y falls.
class GWoldGameSortOrder : public Kelvo::MonoSingleton<GWoldGameSortOrder> {
public:
    static constexpr int OrderTouch = 0;
    // Above every resting item while it flies.
    static constexpr int OrderThrow = 32767;
    static constexpr int OrderMapTile = 1;

    // 1000 - trunc(y x 10).
    static int RestingOrder(float worldY);

    static void OnTapMoveBegin(Goods* goods);
    static void OnThrowBegin(Goods* goods);
    static void GsSortOrderMapTile(Engine::SpriteRenderer* sprite);
    static void GsSortOrderTipIco(Goods* goods, Engine::SpriteRenderer* sprite);
    static void GsSortOrderTipIco(Goods* goods, Engine::Canvas* canvas);
    static void GsSortOrderWorker(Goods* goods, Engine::SpriteRenderer* sprite);
    static void GsSortOrderWorker(Goods* goods, Engine::SortingGroup* group);
    static void GsSortOrderGACount(Goods* goods, Engine::SortingGroup* group);
    static void GsSortOrderReapVfx(Goods* goods, Engine::ParticleSystemRenderer* renderer);
    static void GsSortOrderArrow(Goods* goods, Engine::SpriteRenderer* sprite);
    static void GsSortOrderArrow(Engine::Canvas* canvas, Engine::SpriteRenderer* sprite);
    static void GsSortOrderTimer(Goods* goods, Engine::Canvas* canvas);
    static void GsSortOrderTipFunc(Goods* goods, Engine::Canvas* canvas);

    // The resting rule: "Goods" with the resting order, unless the tutorial mask is on.
    void SetOrderInMap(Goods* goods);
    // "Hover" with the resting order.
    void SetOrderInGuide(Goods* goods);
    void OnMojInGuide(Goods* goods, bool isHighlight);
    void OnMojOutGuide(Goods* goods);
    void OnMovingTargetEnd(Goods* goods);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The icon's layer and its order + delta on target; false (and an error line) when either is missing.
    static bool AboveIcon(Goods* goods, Engine::Sortable* target, int delta, const char* rule);
};

} // namespace Tidewold
