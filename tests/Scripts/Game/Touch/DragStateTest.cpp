// The cell under a dragged item, and what a drag leaves behind for the next one, by real touches on
// the headless board.
#include "Scripts/Game/Touch/TouchBoard.h"

#include "Engine/Core/Loop.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DWorld.h"
#include "Scripts/Game/Touch/GFocusTile.h"

#include <functional>
#include <random>
#include <set>

using namespace Tidewold;
using namespace TouchTests;

namespace {

class DragStateTest : public TouchBoard {
protected:
    // Moves the pressed finger so that the held item, and so the trigger, stands at the point.
    void ItemTo(Engine::Vector3 p) {
        TouchMove(0, WorldToScreen(p + kGrab));
        StepFrames(2); // the trigger follows in Update, its contacts come in the next fixed step
    }
    // Slides the held item to the point in small steps.
    void SlideTo(Goods* item, Engine::Vector3 p, float step = 0.05f) {
        const Engine::Vector3 from = item->Position();
        const int n = std::max(1, int((p - from).Magnitude() / step));
        for (int i = 1; i <= n; ++i)
            ItemTo(from + (p - from) * (float(i) / float(n)));
    }
    // The tile whose diamond holds the point, by the colliders near it.
    static GMapTile* DiamondAt(Engine::Vector3 p) {
        std::vector<Engine::BoxCollider2D*> near;
        Engine::GetService<Engine::Physics2DWorld>().CollidersNear(p.XY(), near);
        for (Engine::BoxCollider2D* c : near)
            if (auto* tile = c->GetComponent<GMapTile>(); tile && c->OverlapPoint(p.XY())) return tile;
        return nullptr;
    }
    static std::string KeyOf(GMapTile* t) { return t ? t->GetObject()->Name() : ""; }
    static Engine::Vector3 Centre(const Engine::BoxCollider2D& c) {
        const Engine::Vector2 o = c.Offset();
        return c.GetTransform()->TransformPoint({o.x, o.y, 0});
    }
    static Engine::Vector2 HalfOf(const Engine::BoxCollider2D& c) { return c.Size() * 0.5f; }
    std::vector<std::string> InsideNames() const {
        std::vector<std::string> names;
        for (const auto& c : Trigger().mInside)
            names.push_back(c ? c->GetObject()->Name() : "<gone>");
        return names;
    }
};

// Points just inside and just outside each of a tile's four edges and at its centre, each reached
// from two sides: after every step the hovered tile is the diamond under the point.
TEST_F(DragStateTest, HoverIsTheDiamondUnderThePointFromEitherSide) {
    GMapTile* tile = map->grids.Find(Key(3, 2))->Get();
    auto* box = tile->GetComponent<Engine::BoxCollider2D>();
    const Engine::Vector3 c = Centre(*box);
    const Engine::Vector2 h = HalfOf(*box);
    // Edge midpoints, and the centres of the neighbours across them.
    const Engine::Vector3 dirs[4] = {{h.x, h.y, 0}, {-h.x, h.y, 0}, {-h.x, -h.y, 0}, {h.x, -h.y, 0}};
    struct Case {
        Engine::Vector3 at;
        Engine::Vector3 fromA, fromB;
        std::string expected;
        std::string what;
    };
    std::vector<Case> cases{{c, c + dirs[0], c + dirs[2], "3,2", "centre"}};
    const char* names[4] = {"upper right", "upper left", "lower left", "lower right"};
    for (int e = 0; e < 4; ++e) {
        const Engine::Vector3 mid = c + dirs[e] * 0.5f, across = c + dirs[e], side = c + dirs[(e + 1) % 4];
        const Engine::Vector3 in = mid - dirs[e] * 0.04f, out = mid + dirs[e] * 0.04f;
        cases.push_back({in, across, side, "3,2", std::string("inside the ") + names[e] + " edge"});
        cases.push_back({out, c, across + dirs[(e + 1) % 4], KeyOf(DiamondAt(out)),
                         std::string("outside the ") + names[e] + " edge"});
    }
    Goods* ep = At({0, 1});
    for (const Case& k : cases) {
        for (const Engine::Vector3& from : {k.fromA, k.fromB}) {
            SCOPED_TRACE(k.what);
            Press(ep);
            SlideTo(ep, from, 0.2f);
            SlideTo(ep, k.at);
            EXPECT_EQ(HoverKey(), k.expected);
            EXPECT_EQ(HoverKey(), KeyOf(DiamondAt(Trigger().GetTransform()->Position())));
            SlideTo(ep, Spot({0, 1}, false), 0.3f);
            Release(ep);
            Settle();
            ASSERT_EQ(ep->Coord(), "0,1");
        }
    }
}

// A slow drag along a row of five tiles: Hover changes only where the point crosses a diamond's edge,
// and the trigger's contacts come in the same order when 2,000 unrelated colliders lie on the board.
TEST_F(DragStateTest, SlowDragAcrossFiveTilesChangesHoverAtEachEdge) {
    // Find a row of five tiles: neighbours across an edge lie half a box apart on both axes.
    Engine::Vector3 start, dir;
    for (int x = 0; x < 5 && dir.Magnitude() == 0; ++x)
        for (int y = 0; y < 5 && dir.Magnitude() == 0; ++y) {
            const Engine::Ref<GMapTile>* t = map->grids.Find(Key(x, y));
            if (!t || !*t) continue;
            auto* box = (*t)->GetComponent<Engine::BoxCollider2D>();
            const Engine::Vector2 h = HalfOf(*box);
            for (Engine::Vector3 d : {Engine::Vector3{h.x, h.y, 0}, {h.x, -h.y, 0}}) {
                bool all = true;
                for (int k = 0; k < 5; ++k)
                    all = all && DiamondAt(Centre(*box) + d * float(k));
                if (all && dir.Magnitude() == 0) {
                    start = Centre(*box);
                    dir = d;
                }
            }
        }
    ASSERT_GT(dir.Magnitude(), 0.f) << "five tiles in a row";
    // From just inside the first tile's far corner to just inside the last one's.
    start = start - dir * 0.45f;
    const Engine::Vector3 end = start + dir * 4.9f;

    Goods* ep = At({0, 1});
    auto walk = [&] {
        std::vector<std::vector<std::string>> insides;
        std::vector<std::string> hovers;
        Press(ep);
        SlideTo(ep, start, 0.2f);
        const int n = 160;
        for (int i = 0; i <= n; ++i) {
            ItemTo(start + (end - start) * (float(i) / float(n)));
            const Engine::Vector3 at = Trigger().GetTransform()->Position();
            GMapTile* hover = Trigger().Hover.Get();
            EXPECT_TRUE(hover && hover->GetComponent<Engine::BoxCollider2D>()->OverlapPoint(at.XY()))
                << "step " << i << " hovers " << HoverKey();
            if (hovers.empty() || hovers.back() != HoverKey()) hovers.push_back(HoverKey());
            insides.push_back(InsideNames());
        }
        SlideTo(ep, Spot({0, 1}, false), 0.3f);
        Release(ep);
        Settle();
        return std::make_pair(hovers, insides);
    };
    const auto [hovers, insides] = walk();
    EXPECT_EQ(hovers.size(), 5u) << "one hovered tile per tile of the row, each once";

    std::mt19937 rng(15);
    auto r = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    for (int i = 0; i < 2000; ++i) {
        auto* o = Engine::SceneObject::Create("plain" + std::to_string(i));
        o->GetTransform()->SetPosition({start.x + r(-6, 10), start.y + r(-6, 6), 0});
        auto* c = o->AddComponent<Engine::BoxCollider2D>();
        c->SetSize({r(0.1f, 2), r(0.1f, 1)});
        c->RaycastTarget = false; // in the contacts only, not in the way of the press
        if (i % 2) c->Shape = Engine::BoxCollider2D::ShapeKind::Diamond;
    }
    const auto [hovers2, insides2] = walk();
    EXPECT_EQ(hovers2, hovers);
    EXPECT_EQ(insides2, insides);
}

// After a drag that ended on another cell, a flick whose press, move and release come in one frame
// finds no contact: the item goes back to its own cell as an invalid drop on its own key.
TEST_F(DragStateTest, OneFrameFlickAfterADragReturnsTheItem) {
    Goods* a = At({0, 1});
    Goods* b = Put("EP_B1", {3, 3});
    Settle();
    Drag(a, {4, 2});
    Settle();
    ASSERT_EQ(a->Coord(), "4,2");
    Engine::Log::ClearCaptured();
    const Engine::Vector2 at = Finger(b->Position());
    TouchDown(0, at);
    TouchMove(0, at + Engine::Vector2{40, 0});
    TouchUp(0, at + Engine::Vector2{40, 0});
    Step();
    Settle();
    EXPECT_EQ(b->Coord(), "3,3");
    EXPECT_EQ(a->Coord(), "4,2") << "the previous drag's cell is not covered";
    EXPECT_EQ(LogCount("Drop invalid EP_B1 on 3,3"), 1);
    EXPECT_EQ(LogCount("Drop "), 1);
}

// Fifty drags, some flicked, some onto their own cell, some elsewhere: after each the trigger is
// hidden and remembers no contact; during the next one it holds only live tiles, each once.
TEST_F(DragStateTest, FiftyDragsLeaveNoContactsBehind) {
    Goods* a = At({0, 1});
    const Cell cells[] = {{4, 2}, {3, 1}, {1, 2}, {2, 3}, {0, 2}};
    for (int i = 0; i < 50; ++i) {
        SCOPED_TRACE(i);
        Press(a);
        MoveOver(a, cells[i % 5]);
        const auto inside = InsideNames();
        EXPECT_FALSE(inside.empty());
        EXPECT_LE(inside.size(), 4u);
        EXPECT_EQ(std::set<std::string>(inside.begin(), inside.end()).size(), inside.size());
        Release(a);
        EXPECT_TRUE(Trigger().mInside.empty());
        EXPECT_FALSE(Trigger().GetObject()->ActiveSelf());
        Settle();
    }
}

// The held item destroyed mid-drag: the next frame the trigger hides and the preview is cleared.
TEST_F(DragStateTest, HeldItemGoneHidesTheTriggerAndClearsThePreview) {
    Put("EP_A1", {3, 1});
    Put("EP_A1", {3, 2});
    Goods* a = At({0, 1});
    Settle();
    Press(a);
    MoveOver(a, {3, 1});
    ASSERT_FALSE(Trigger().mTipMatch.empty());
    Engine::DestroyImmediate(a->GetObject());
    StepFrames(2);
    EXPECT_TRUE(Trigger().mTipMatch.empty());
    EXPECT_FALSE(Trigger().GetObject()->ActiveSelf());
    EXPECT_TRUE(Trigger().mInside.empty());
    EXPECT_FALSE(Trigger().mFollow);
    TouchUp(0, Finger(Spot({3, 1}, false)));
    Step();
    EXPECT_EQ(LogCount("Drop "), 0) << "nothing to drop";
}

// One info line per drop, naming the outcome, the dragged goods and the cell; a merge adds its counts.
TEST_F(DragStateTest, EachDropLogsItsOutcome) {
    struct Case {
        std::function<void(DragStateTest&)> setup;
        Cell to;
        std::string line;
    } cases[] = {
        {[](DragStateTest& t) {
             t.Put("EP_A1", {3, 1});
             t.Put("EP_A1", {3, 2});
         },
         {3, 1}, "Drop merge EP_A1 on 3,1: 3 -> 1 EP_A2"},
        {[](DragStateTest& t) { t.Put("EP_B1", {3, 3}); }, {3, 3}, "Drop cover EP_A1 on 3,3"},
        {[](DragStateTest&) {}, {4, 2}, "Drop empty EP_A1 on 4,2"},
        {[](DragStateTest&) {}, {0, 4}, "Drop invalid EP_A1 on 0,4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        BuildBoard(Design());
        Engine::SceneObject::Create("GWoldGameMatch")->AddComponent<GWoldGameMatch>();
        Engine::SceneObject::Create("GWoldQuest")->AddComponent<GWoldQuest>();
        Content::Scenes::BuildDragTargeting();
        c.setup(*this);
        Settle();
        Engine::Log::ClearCaptured();
        Drag(At({0, 1}), c.to);
        EXPECT_EQ(LogCount(c.line), 1);
        EXPECT_EQ(LogCount("Drop "), 1);
    }
}

} // namespace
