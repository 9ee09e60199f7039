#include "Engine/Core/Behaviour.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Support/EngineTest.h"

#include <string>
#include <vector>

using namespace Engine;

// Board cells are diamonds whose boxes overlap their neighbours': a point must belong to the cell
// drawn under it, while contacts keep using the boxes.
namespace {

std::vector<std::string> g_Contacts;

struct ContactLog : Behaviour {
    void OnTriggerEnter2D(BoxCollider2D* other) override { g_Contacts.push_back(other->Name()); }
};

class DiamondColliderTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Contacts.clear();
    }
    BoxCollider2D* Cell(const std::string& name, Vector3 pos, Vector2 size = {2, 1}) {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition(pos);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->Shape = BoxCollider2D::ShapeKind::Diamond;
        return c;
    }
};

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

    cell->Shape = BoxCollider2D::ShapeKind::Box;
    EXPECT_TRUE(cell->OverlapPoint({10.9f, 5.9f})) << "a plain box keeps its corners";
}

TEST_F(DiamondColliderTest, RhombusFollowsScaleAndRotationAndAFlatOneHoldsNothing) {
    BoxCollider2D* cell = Cell("cell", {0, 0, 0});
    cell->GetTransform()->SetLocalScale({2, 2, 1});
    EXPECT_TRUE(cell->OverlapPoint({1.9f, 0}));
    EXPECT_FALSE(cell->OverlapPoint({1.9f, 0.2f}));
    cell->GetTransform()->SetLocalScale({1, 1, 1});
    cell->GetTransform()->SetLocalRotationZ(90);
    EXPECT_TRUE(cell->OverlapPoint({0, 0.9f})) << "the long axis now runs up";
    EXPECT_FALSE(cell->OverlapPoint({0.9f, 0}));
    cell->GetTransform()->SetLocalRotationZ(0);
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
    auto pick = [&](Vector2 p) {
        std::vector<RaycastResult> hits;
        caster->Raycast(WorldToScreen({p.x, p.y, 0}), hits);
        std::string names;
        for (auto& h : hits)
            names += h.Target->Name();
        return names;
    };
    EXPECT_EQ(pick({0.6f, 0.1f}), "a") << "inside both boxes, in a's diamond only";
    EXPECT_EQ(pick({0.8f, 0.4f}), "b");
    EXPECT_EQ(pick({0.5f, 0.25f}), "ab") << "the shared edge";
    a->RaycastTarget = false;
    EXPECT_EQ(pick({0.6f, 0.1f}), "");
    (void)b;
}

TEST_F(DiamondColliderTest, ContactsStayBoxAgainstBox) {
    Cell("cell", {0, 0, 0});
    auto* t = SceneObject::Create("trigger");
    t->GetTransform()->SetPosition({0.9f, 0.4f, 0}); // in the box's corner, off the rhombus
    auto* c = t->AddComponent<BoxCollider2D>();
    c->SetSize({0.1f, 0.1f});
    c->SetIsTrigger(true);
    t->AddComponent<ContactLog>();
    StepFrames(2);
    EXPECT_EQ(g_Contacts, (std::vector<std::string>{"cell"}));
}

} // namespace
