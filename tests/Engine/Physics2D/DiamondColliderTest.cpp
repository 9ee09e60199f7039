/*
 * Exercises the diamond shape of the box collider at three levels: the point test, picking through
 * a camera, and trigger contacts found while frames run. The fixture builds 2 by 1 cells, and a
 * half-width of 1 with a half-height of 0.5 makes the rhombus the set of points where |dx| + 2|dy|
 * is at most 1. The contact test reads names from a shared log that a behaviour on the trigger
 * fills, so that log has to be emptied before each row. The last test compares the overlap answer
 * with an independent geometric check on random pairs.
 */
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Support/EngineTest.h"

#include <array>
#include <random>
#include <string>
#include <vector>

using namespace Engine;

// Board cells are diamonds whose boxes overlap their neighbours': a point and a contact must belong to
// the cell drawn under them.
namespace {

// Names of the colliders met, in callback order. It is a global that outlives each test, so SetUp
// empties it.
std::vector<std::string> g_Contacts;

// Put on the trigger's object only, so a contact leaves one entry, the name of the other side.
struct ContactLog : Behaviour {
    void OnTriggerEnter2D(BoxCollider2D* other) override { g_Contacts.push_back(other->Name()); }
};

class DiamondColliderTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Contacts.clear();
    }
    // Makes a diamond cell at a world position. The default size gives the 2:1 board cell whose
    // corners lie 1 unit left and right and 0.5 up and down from the centre.
    BoxCollider2D* Cell(const std::string& name, Vector3 pos, Vector2 size = {2, 1}) {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(pos);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->Shape = BoxCollider2D::ShapeKind::Diamond;
        return c;
    }
};

// With the offset the centre is (10, 5.5). The point (10.49, 5.74) gives 0.49 + 0.48 = 0.97 and is
// inside, while (10.51, 5.76) gives 0.51 + 0.52 = 1.03 and is outside. Points exactly on the edge,
// such as the right corner, count as inside.
TEST_F(DiamondColliderTest, PointTestUsesTheInscribedRhombus) {
    BoxCollider2D* cell = Cell("cell", {10, 5, 0});
    cell->SetOffset({0, 0.5f});
    struct Case {
        Vector2 p;
        bool inside;
        const char* what;
    } cases[] = {
        {{10, 5.5f}, true, "centre (the offset applied)"},
        {{11, 5.5f}, true, "right corner, on the edge"},
        {{10, 6}, true, "top corner"},
        {{10.49f, 5.74f}, true, "just inside an edge"},
        {{10.51f, 5.76f}, false, "just outside an edge"},
        {{10.9f, 5.9f}, false, "box corner, outside the rhombus"},
        {{10, 5.01f}, true, "near the bottom corner"},
        {{10, 4.99f}, false, "below the bottom corner"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cell->OverlapPoint(c.p), c.inside) << c.what;

    // Switching the shape on a live collider must change the very next answer. The point tried is
    // the one the rhombus has just refused.
    cell->Shape = BoxCollider2D::ShapeKind::Box;
    EXPECT_TRUE(cell->OverlapPoint({10.9f, 5.9f})) << "a plain box keeps its corners";
}

TEST_F(DiamondColliderTest, RhombusFollowsScaleAndRotationAndAFlatOneHoldsNothing) {
    BoxCollider2D* cell = Cell("cell", {0, 0, 0});
    // Doubling the scale gives half-extents of 2 and 1: (1.9, 0) gives 0.95 and is inside, (1.9,
    // 0.2) gives 0.95 + 0.2 = 1.15 and is outside.
    cell->GetTransform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(cell->OverlapPoint({1.9f, 0}));
    EXPECT_FALSE(cell->OverlapPoint({1.9f, 0.2f}));
    cell->GetTransform()->SetLocalScale({1, 1, 1});
    // After a quarter turn the half-extent is 1 upwards and 0.5 sideways, so 0.9 fits along y but
    // not along x.
    cell->GetTransform()->SetLocalRotationZ(90);
    EXPECT_TRUE(cell->OverlapPoint({0, 0.9f})) << "the long axis now runs up";
    EXPECT_FALSE(cell->OverlapPoint({0.9f, 0}));
    cell->GetTransform()->SetLocalRotationZ(0);
    // With zero height even the centre is refused, although a point on the edge of a normal
    // rhombus is accepted.
    cell->SetSize({2, 0});
    EXPECT_FALSE(cell->OverlapPoint({0, 0}));
}

// Two neighbours of a 2:1 board: their boxes overlap, the pick goes to the diamond under the point,
// and a collider that is no raycast target is passed through.
TEST_F(DiamondColliderTest, PickingTakesTheCellDrawnUnderThePoint) {
    auto* camObj = SceneObject::Create("cam");
    camObj->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->IsMainCamera = true;
    auto* caster = camObj->AddComponent<Physics2DRaycaster>();
    BoxCollider2D* a = Cell("a", {0, 0, 0});
    BoxCollider2D* b = Cell("b", {1, 0.5f, 0});
    // Joins the names of all hits in the order the raycaster returns them, so the checks cover
    // both which cells were hit and their order.
    auto pick = [&](Vector2 p) {
        std::vector<RaycastResult> hits;
        caster->Raycast(WorldToScreen({p.x, p.y, 0}), hits);
        std::string names;
        for (auto& h : hits)
            names += h.Target->Name();
        return names;
    };
    // For a the sum is 0.6 + 0.2 = 0.8, inside; for b, centred at (1, 0.5), it is 0.4 + 0.8 = 1.2,
    // outside. The next point turns this round: 1.6 for a and 0.4 for b. At (0.5, 0.25) both sums
    // are exactly 1, so both are hit.
    EXPECT_EQ(pick({0.6f, 0.1f}), "a") << "inside both boxes, in a's diamond only";
    EXPECT_EQ(pick({0.8f, 0.4f}), "b");
    EXPECT_EQ(pick({0.5f, 0.25f}), "ab") << "the shared edge";
    // The same point hit a before. Now nothing is hit, because b's rhombus does not hold it
    // either.
    a->RaycastTarget = false;
    EXPECT_EQ(pick({0.6f, 0.1f}), "");
    (void)b;
}

// Makes the moving side of a contact: a trigger of the given shape that carries the log. The cell
// it meets has no log of its own.
BoxCollider2D* Trigger(const std::string& name, Vector3 pos, Vector2 size, BoxCollider2D::ShapeKind shape) {
    auto* t = SceneObject::Create(name);
    t->GetTransform()->SetPosition(pos);
    auto* c = t->AddComponent<BoxCollider2D>();
    c->SetSize(size);
    c->Shape = shape;
    c->SetIsTrigger(true);
    t->AddComponent<ContactLog>();
    return c;
}

// A small trigger touches a cell only over its rhombus; two cells meet only where their rhombi share
// area, so neighbours that share an edge are not in contact.
TEST_F(DiamondColliderTest, ContactsUseTheRhombus) {
    using Kind = BoxCollider2D::ShapeKind;
    // The small boxes reach 0.05 from their centre, so their nearest corner decides. At (0.53,
    // 0.29) it is (0.48, 0.24), sum 0.96, a contact; at (0.57, 0.31) it is (0.52, 0.26), sum 1.04,
    // none. The 0.6 diamond turned by 45 degrees is an upright square reaching 0.3 / √2, about
    // 0.21, so from 1.15 it passes the cell's corner at 1 and from 1.25 it does not.
    struct Case {
        Vector3 at;
        Vector2 size;
        Kind shape;
        float rotation;
        bool contact;
        const char* what;
    } cases[] = {
        {{0.9f, 0.4f, 0}, {0.1f, 0.1f}, Kind::Box, 0, false, "box corner, off the rhombus"},
        {{0, 0, 0}, {0.1f, 0.1f}, Kind::Box, 0, true, "centre"},
        {{0.5f, 0.25f, 0}, {0.1f, 0.1f}, Kind::Box, 0, true, "on the edge: the box reaches inside"},
        {{0.53f, 0.29f, 0}, {0.1f, 0.1f}, Kind::Box, 0, true, "its corner just over the edge"},
        {{0.57f, 0.31f, 0}, {0.1f, 0.1f}, Kind::Box, 0, false, "its corner just short of the edge"},
        {{1.06f, 0, 0}, {0.1f, 0.1f}, Kind::Box, 0, false, "just past the right corner"},
        {{1.04f, 0, 0}, {0.1f, 0.1f}, Kind::Box, 0, true, "over the right corner"},
        {{1, 0.5f, 0}, {2, 1}, Kind::Diamond, 0, false, "the neighbour cell: a shared edge"},
        {{0.95f, 0.5f, 0}, {2, 1}, Kind::Diamond, 0, true, "a cell pushed over that edge"},
        {{2, 0, 0}, {2, 1}, Kind::Diamond, 0, false, "the cell beside, corner to corner"},
        {{0.9f, 0.9f, 0}, {2, 1}, Kind::Diamond, 0, false, "boxes overlap, rhombi apart"},
        {{1.15f, 0, 0}, {0.6f, 0.6f}, Kind::Diamond, 45, true, "a turned square reaching the corner"},
        {{1.25f, 0, 0}, {0.6f, 0.6f}, Kind::Diamond, 45, false, "a turned square short of the corner"},
        {{0, 0, 0}, {2, 0}, Kind::Diamond, 0, false, "a flat rhombus has no area"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_Contacts.clear();
        BoxCollider2D* cell = Cell("cell", {0, 0, 0});
        BoxCollider2D* t = Trigger("t", c.at, c.size, c.shape);
        t->GetTransform()->SetLocalRotationZ(c.rotation);
        // Contacts are found while frames run, so shape, size and rotation must all be set before
        // this.
        StepFrames(2);
        EXPECT_EQ(g_Contacts, c.contact ? std::vector<std::string>{"cell"} : std::vector<std::string>{});
        // Both objects go at once, otherwise the next row's trigger would also meet this row's
        // cell.
        DestroyImmediate(t->GetObject());
        DestroyImmediate(cell->GetObject());
    }
}

// Against a test that knows nothing of axes: two convex outlines share area when a corner of one lies
// inside the other or two of their edges cross. Random boxes and rhombi, turned and scaled.
TEST_F(DiamondColliderTest, SeparatingAxesAgreeWithCornersAndCrossingEdges) {
    using Kind = BoxCollider2D::ShapeKind;
    // The fixed seed repeats the same pairs on each run of one build, so the pair number in a
    // failure message can be looked up again.
    std::mt19937 rng(77);
    auto r = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    // Returns the four corners in order around the shape, which the edge test relies on. A box is
    // taken as its upright world bounds, even when its object is turned; a rhombus has its local
    // corners carried through the transform, so rotation and scale both count.
    auto outline = [](BoxCollider2D* c) {
        std::array<Vector2, 4> p;
        if (c->Shape == Kind::Box) {
            Rect b = c->WorldBounds();
            p = {Vector2{b.x, b.y}, {b.XMax(), b.y}, {b.XMax(), b.YMax()}, {b.x, b.YMax()}};
        } else {
            Vector2 h = c->Size() * 0.5f, o = c->Offset();
            Vector3 l[4] = {{o.x, o.y - h.y, 0}, {o.x + h.x, o.y, 0}, {o.x, o.y + h.y, 0}, {o.x - h.x, o.y, 0}};
            for (int i = 0; i < 4; ++i)
                p[size_t(i)] = c->GetTransform()->TransformPoint(l[i]).XY();
        }
        return p;
    };
    // Twice the signed area of the triangle o, a, b: the sign tells on which side of the line from
    // o to a the point b lies.
    auto cross = [](Vector2 o, Vector2 a, Vector2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    // Two segments cross when the ends of each lie on opposite sides of the other. The comparison
    // is strict, so segments that merely touch give zero and do not count.
    auto crossing = [&](Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
        return cross(a, b, c) * cross(a, b, d) < 0 && cross(c, d, a) * cross(c, d, b) < 0;
    };
    // The corner check finds one shape lying wholly inside the other; the edge check finds two
    // long shapes crossing like a plus sign, where no corner is inside. The index wraps so that
    // corner 3 joins back to corner 0.
    auto share = [&](BoxCollider2D* a, BoxCollider2D* b) {
        auto pa = outline(a), pb = outline(b);
        for (int i = 0; i < 4; ++i) {
            if (b->OverlapPoint(pa[size_t(i)]) || a->OverlapPoint(pb[size_t(i)])) return true;
            for (int j = 0; j < 4; ++j)
                if (crossing(pa[size_t(i)], pa[size_t(i + 1) % 4], pb[size_t(j)], pb[size_t(j + 1) % 4])) return true;
        }
        return false;
    };
    int agreedContacts = 0;
    for (int n = 0; n < 400; ++n) {
        BoxCollider2D* a = Cell("a", {r(-1, 1), r(-1, 1), 0}, {r(0.2f, 2.5f), r(0.2f, 1.5f)});
        BoxCollider2D* b = Cell("b", {r(-1, 1), r(-1, 1), 0}, {r(0.2f, 2.5f), r(0.2f, 1.5f)});
        // The two periods give every mix of shapes: 213 pairs of two rhombi, 27 pairs of two boxes
        // (each multiple of 15), and the rest mixed.
        if (n % 3 == 0) a->Shape = Kind::Box;
        if (n % 5 == 0) b->Shape = Kind::Box;
        b->SetOffset({r(-0.3f, 0.3f), r(-0.3f, 0.3f)});
        a->GetTransform()->SetLocalRotationZ(r(0, 360));
        b->GetTransform()->SetLocalScale({r(0.5f, 1.5f), r(0.5f, 1.5f), 1});
        const bool expected = share(a, b);
        // Asked both ways round, since the answer must not depend on which collider is the caller.
        EXPECT_EQ(a->Overlaps(*b), expected) << "pair " << n;
        EXPECT_EQ(b->Overlaps(*a), expected) << "pair " << n;
        agreedContacts += expected;
        DestroyImmediate(a->GetObject());
        DestroyImmediate(b->GetObject());
    }
    EXPECT_GT(agreedContacts, 50) << "the pairs must hold both answers";
}

} // namespace
