/*
 * Checks the sorting layer and order that decide which item or marker is drawn on top. An item at
 * rest gets its order from its height, and the static rules place markers a fixed step above the
 * item's icon. SetOrderInMap applies the resting order but lets the tutorial mask change or block
 * the layer, and the hub's events reach the same icon from outside. The tests share one item, so
 * each sets the icon to a known layer and order before it expects a change.
 */
#include "Scripts/Moject/ItemFixture.h"

#include "Engine/Anim/ParticleSystemRenderer.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

using Engine::SceneObject;
using Engine::Sortable;
using Engine::SortingLayer;
using Engine::Vector3;
using Tidewold::Goods;
using Tidewold::GWoldGameSortOrder;

namespace {

// Sets up one item on a tile at height 2.55, with its icon already at the matching resting order
// of 975. The base SetUp has to run first, because the tile and the item are made with the base
// class's helpers.
class SortOrderTest : public ItemTest {
protected:
    ProbeGoods* goods = nullptr;

    void SetUp() override {
        ItemTest::SetUp();
        Tile("0,0", {0, 2.55f, 0});
        goods = Item("BOX_A1", "0,0");
        SetIcon(SortingLayer::Goods, 975);
    }

    void SetIcon(int layer, int order) {
        goods->Icon()->SetSortingLayerID(layer);
        goods->Icon()->SetSortingOrder(order);
    }

    // Joins layer and order in one pair, so a single comparison covers both.
    static std::pair<int, int> Key(const Sortable& s) { return {s.SortingLayerID(), s.SortingOrder()}; }
    std::pair<int, int> IconKey() const { return Key(*goods->Icon()); }

    template <typename T> static T* Make(const char* name) {
        // A Canvas gets an object created with a RectTransform, the other types a plain one.
        SceneObject* o = std::is_same_v<T, Engine::Canvas> ? SceneObject::Create<Engine::RectTransform>(name)
                                                           : SceneObject::Create(name);
        return o->AddComponent<T>();
    }
};

TEST_F(SortOrderTest, TheRestingOrderFallsTenthByTenthUpTheScreen) {
    struct Case {
        float y;
        int order;
    };
    // The order is 1000 minus ten times the height, with the fraction cut off toward zero. So
    // -1.37 gives 13.7 and then 1013, where rounding would give 1014, and 0.09 stays at 1000.
    for (Case c : std::vector<Case>{{0, 1000}, {2.55f, 975}, {-1.37f, 1013}, {0.09f, 1000}}) {
        SCOPED_TRACE(c.y);
        EXPECT_EQ(GWoldGameSortOrder::RestingOrder(c.y), c.order);
        goods->SetPosition({3, c.y, 0});
        // Moves the icon off its resting values, so the check below passes only if SetOrderInMap
        // writes both layer and order.
        SetIcon(SortingLayer::Touch, 0);
        order->SetOrderInMap(goods);
        EXPECT_EQ(IconKey(), std::make_pair(SortingLayer::Goods, c.order));
    }
    // Far off the board the order stays inside its range instead of wrapping.
    EXPECT_GT(GWoldGameSortOrder::RestingOrder(-1e30f), 30000);
    // A height that is not a number is sorted like height 0.
    EXPECT_EQ(GWoldGameSortOrder::RestingOrder(std::nanf("")), 1000);
}

TEST_F(SortOrderTest, EveryStaticRuleSortsItsTargetFromTheIcon) {
    struct Case {
        const char* rule;
        std::function<Sortable*()> apply; // the sorted target
        int layer;
        int order;
    };
    auto sprite = [] { return Make<Engine::SpriteRenderer>("Sprite"); };
    auto canvas = [] { return Make<Engine::Canvas>("Canvas"); };
    auto group = [] { return Make<Engine::SortingGroup>("Group"); };
    // Markers are placed relative to the icon's 975: tips, workers, counts and effects one above,
    // arrows two, timers and function tips three. The effect takes the order but keeps its own
    // layer, and the arrow on a panel counts from the panel, 40 + 2 = 42.
    Goods* g = goods;
    const std::vector<Case> cases = {
        {"OnTapMoveBegin",
         [g] {
             GWoldGameSortOrder::OnTapMoveBegin(g);
             return g->Icon();
         },
         SortingLayer::Touch, 0},
        {"OnThrowBegin",
         [g] {
             GWoldGameSortOrder::OnThrowBegin(g);
             return g->Icon();
         },
         SortingLayer::Goods, 32767},
        {"GsSortOrderMapTile",
         [&] {
             auto* s = sprite();
             GWoldGameSortOrder::GsSortOrderMapTile(s);
             return s;
         },
         SortingLayer::Default, 1},
        {"GsSortOrderTipIco(sprite)",
         [&] {
             auto* s = sprite();
             GWoldGameSortOrder::GsSortOrderTipIco(g, s);
             return s;
         },
         SortingLayer::Goods, 976},
        {"GsSortOrderTipIco(canvas)",
         [&] {
             auto* c = canvas();
             GWoldGameSortOrder::GsSortOrderTipIco(g, c);
             return c;
         },
         SortingLayer::Goods, 976},
        {"GsSortOrderWorker(sprite)",
         [&] {
             auto* s = sprite();
             GWoldGameSortOrder::GsSortOrderWorker(g, s);
             return s;
         },
         SortingLayer::Goods, 976},
        {"GsSortOrderWorker(group)",
         [&] {
             auto* s = group();
             GWoldGameSortOrder::GsSortOrderWorker(g, s);
             return s;
         },
         SortingLayer::Goods, 976},
        {"GsSortOrderGACount",
         [&] {
             auto* s = group();
             GWoldGameSortOrder::GsSortOrderGACount(g, s);
             return s;
         },
         SortingLayer::Goods, 976},
        {"GsSortOrderReapVfx",
         [g] {
             auto* p = Make<Engine::ParticleSystemRenderer>("Vfx");
             p->SetSortingLayerID(SortingLayer::UI);
             GWoldGameSortOrder::GsSortOrderReapVfx(g, p);
             return p;
         },
         SortingLayer::UI, 976},
        {"GsSortOrderArrow(goods)",
         [&] {
             auto* s = sprite();
             GWoldGameSortOrder::GsSortOrderArrow(g, s);
             return s;
         },
         SortingLayer::Goods, 977},
        {"GsSortOrderArrow(panel)",
         [&] {
             auto* panel = canvas();
             panel->SetSortingLayerID(SortingLayer::Default);
             panel->SetSortingOrder(40);
             auto* s = sprite();
             GWoldGameSortOrder::GsSortOrderArrow(panel, s);
             return s;
         },
         SortingLayer::Default, 42},
        {"GsSortOrderTimer",
         [&] {
             auto* c = canvas();
             GWoldGameSortOrder::GsSortOrderTimer(g, c);
             return c;
         },
         SortingLayer::Goods, 978},
        {"GsSortOrderTipFunc",
         [&] {
             auto* c = canvas();
             GWoldGameSortOrder::GsSortOrderTipFunc(g, c);
             return c;
         },
         SortingLayer::Goods, 978},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rule);
        // The first two rules change the icon itself, so it is reset for each case. After
        // OnThrowBegin it stands at 32767, and the next marker would be counted from there instead
        // of from 975.
        SetIcon(SortingLayer::Goods, 975);
        Sortable* target = c.apply();
        EXPECT_EQ(Key(*target), std::make_pair(c.layer, c.order));
    }

    // A missing item or target is logged and changes nothing.
    auto* lone = sprite();
    lone->SetSortingOrder(7);
    GWoldGameSortOrder::GsSortOrderTipIco(nullptr, lone);
    GWoldGameSortOrder::GsSortOrderTimer(goods, static_cast<Engine::Canvas*>(nullptr));
    GWoldGameSortOrder::OnThrowBegin(nullptr);
    EXPECT_EQ(lone->SortingOrder(), 7);
    // Three calls with a missing argument give three entries, which also shows that none of the
    // rules applied above logged an error.
    EXPECT_EQ(Engine::Log::CapturedCount("GWoldGameSortOrder."), 3u);
}

TEST_F(SortOrderTest, UnderTheTutorialMaskOnlyNewPlayersAndHighlightedCellsChangeLayer) {
    struct Case {
        const char* name;
        bool mask;
        int level;
        int hole; // -1 none, 0 inactive, 1 active
        std::pair<int, int> icon;
    };
    const auto resting = std::make_pair(SortingLayer::Goods, 975);
    const auto hover = std::make_pair(SortingLayer::Hover, 975);
    // The pair set just before each call, so finding it afterwards means SetOrderInMap left the
    // icon alone.
    const auto kept = std::make_pair(SortingLayer::Touch, 0);
    // The mask is decisive first: with it off, the item rests normally even on a tile with an open
    // hole. With it on, level 2 needs no hole, while level 5 needs one that is active. The hover
    // cases change the layer and keep the order at 975.
    const std::vector<Case> cases = {
        {"mask off", false, 5, 1, resting},
        {"level 2", true, 2, -1, hover},
        {"level 5 with an open hole", true, 5, 1, hover},
        {"level 5 with a closed hole", true, 5, 0, kept},
        {"level 5 without a hole", true, 5, -1, kept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* tile = goods->Tile()->GetObject();
        // Removes the Hole of the case before, which would otherwise still count for the case
        // without one.
        for (SceneObject* child : tile->Children())
            Engine::DestroyImmediate(child);
        // A value of 0 creates the child but switches it off, to show that its mere presence is
        // not enough.
        if (c.hole >= 0) SceneObject::Create("Hole", tile)->SetActive(c.hole == 1);
        guide->isInGuide = c.mask;
        Tidewold::OwnMapMajor::Ins().Profile.Level = c.level;
        SetIcon(SortingLayer::Touch, 0);
        order->SetOrderInMap(goods);
        EXPECT_EQ(IconKey(), c.icon);
    }
}

TEST_F(SortOrderTest, TheTutorialEventsSwitchTheLookUntilTheComponentGoes) {
    guide->isInGuide = true; // at level 5, outside any hole
    auto& hub = Tidewold::EvMoject::Ins();
    // Raised with true, the event lifts the icon to the hover layer even here, where SetOrderInMap
    // alone would leave it untouched.
    hub.OnInGuide.Raise(goods, true);
    EXPECT_EQ(IconKey(), std::make_pair(SortingLayer::Hover, 975));
    EXPECT_EQ(goods->Icon()->GetColor(), Engine::Color(1, 1, 1, 1));
    // The flag false dims the icon to half grey instead.
    hub.OnInGuide.Raise(goods, false);
    EXPECT_EQ(goods->Icon()->GetColor(), Engine::Color(0.5f, 0.5f, 0.5f, 1));

    // The mask goes off before the event, so the icon can return to the Goods layer; with the mask
    // on at this level it would be kept as it is.
    guide->isInGuide = false;
    hub.OnOutGuide.Raise(goods);
    EXPECT_EQ(IconKey(), std::make_pair(SortingLayer::Goods, 975));
    EXPECT_EQ(goods->Icon()->GetColor(), Engine::Color(1, 1, 1, 1));

    SetIcon(SortingLayer::Touch, 0);
    hub.OnMovingTargetEnd.Raise(goods);
    EXPECT_EQ(IconKey(), std::make_pair(SortingLayer::Goods, 975));

    // The hub outlives the component, so a handler left in it would be called for a destroyed
    // object. Each of the three events must be empty afterwards.
    Engine::DestroyImmediate(order->GetObject());
    EXPECT_FALSE(hub.OnInGuide || hub.OnOutGuide || hub.OnMovingTargetEnd);
}

TEST_F(SortOrderTest, TheLowerOfTwoItemsDrawsOverTheHigherAndADropReturnsToRest) {
    // Height 2.0 gives 1000 - 20 = 980, above the 975 of the item at 2.55.
    Tile("0,1", {1, 2.0f, 0});
    ProbeGoods* lower = Item("BOX_A1", "0,1");
    order->SetOrderInMap(goods);
    order->SetOrderInMap(lower);
    EXPECT_GT(lower->Icon()->SortingOrder(), goods->Icon()->SortingOrder());

    // Dragged, then dropped back: resting again at the end of its slide.
    GWoldGameSortOrder::OnTapMoveBegin(lower);
    lower->SetPosition({1.5f, 2.3f, 0});
    lower->MoveToTargetLine();
    // Starting the slide does not change the sorting, so the item stays on the touch layer while
    // it moves.
    EXPECT_EQ(Key(*lower->Icon()), std::make_pair(SortingLayer::Touch, 0));
    StepSeconds(0.35f);
    // 980 belongs to the tile's height of 2.0. The drop point at 2.3 would give 977, so the order
    // has to be worked out after the item has arrived.
    EXPECT_EQ(Key(*lower->Icon()), std::make_pair(SortingLayer::Goods, 980));
}

} // namespace
