/*
 * Feeds touches and keys into the input system and checks which object hears of them, and in what
 * order. The fixture sets up a main camera with a physics raycaster, Item places colliders with a
 * sorting layer and order, and At turns world places into screen points for the touches. Probes
 * write what they hear to one shared log, which the tests compare after stepping, since injected
 * input is handled in a frame step.
 */
#include "Engine/Core/Behaviour.h"
#include "Engine/Input/Input.h"
#include "Engine/Input/PointerHandlers.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/SortingLayer.h"
#include "Support/EngineTest.h"

using namespace Engine;

namespace {

// One log for all probes, so the order of events between objects can be checked too. Being global,
// it outlives a test and is cleared in SetUp.
std::vector<std::string> g_Log;

struct Probe : Behaviour,
               IPointerDownHandler,
               IPointerUpHandler,
               IPointerClickHandler,
               IBeginDragHandler,
               IDragHandler,
               IEndDragHandler {
    explicit Probe(std::string tag) : Tag(std::move(tag)) {}
    std::string Tag;
    // Only down and up carry the pointer id; the other entries are the same for each finger.
    void OnPointerDown(PointerEventData& e) override { g_Log.push_back(Tag + ":down" + std::to_string(e.PointerId)); }
    void OnPointerUp(PointerEventData& e) override { g_Log.push_back(Tag + ":up" + std::to_string(e.PointerId)); }
    void OnPointerClick(PointerEventData&) override { g_Log.push_back(Tag + ":click"); }
    void OnBeginDrag(PointerEventData&) override { g_Log.push_back(Tag + ":begin"); }
    void OnDrag(PointerEventData&) override { g_Log.push_back(Tag + ":drag"); }
    void OnEndDrag(PointerEventData&) override { g_Log.push_back(Tag + ":end"); }
};

// Stands in for a screen-space canvas: everything inside its pixel rectangle is hit.
struct ScreenArea : Behaviour, IRaycaster {
    explicit ScreenArea(Rect r) : Area(r) {}
    Rect Area;
    void Raycast(Vector2 p, std::vector<RaycastResult>& out) override {
        if (!Area.Contains(p)) return;
        RaycastResult r;
        r.Target = Ref<SceneObject>(GetObject());
        // Marks the hit as lying on the screen, which puts it ahead of hits in the world whatever
        // their sorting layer.
        r.ScreenSpace = true;
        out.push_back(r);
    }
    // Input is given a bare pointer to this component, so adding and removing follow enable and
    // disable.
    void OnEnable() override { Input::AddRaycaster(this); }
    void OnDisable() override { Input::RemoveRaycaster(this); }
};

class PointerTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Log.clear();
        auto* cam = SceneObject::Create("Main Camera");
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Camera>()->IsMainCamera = true;
        m_Raycaster = cam->AddComponent<Physics2DRaycaster>();
    }

    // Makes something that can be hit: the collider catches the ray and the renderer supplies the
    // layer and order that rank the hit. Without a handler the object is hit but hears nothing
    // itself. The position is in world space, also under a parent.
    SceneObject* Item(const std::string& tag, Vector3 pos, int layer, int order, bool handler = true,
                      SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create(tag, parent);
        o->GetTransform()->SetPosition(pos);
        o->AddComponent<BoxCollider2D>();
        auto* r = o->AddComponent<Renderer>();
        r->SetSortingLayerID(layer);
        r->SetSortingOrder(order);
        if (handler) o->AddComponent<Probe>(tag);
        return o;
    }
    // Needs the main camera from SetUp, whose view decides the screen point.
    Vector2 At(float x, float y) const { return WorldToScreen({x, y, 0}); }
    Physics2DRaycaster* m_Raycaster = nullptr;
};

TEST_F(PointerTest, TopmostTargetByLayerThenOrderAndScreenUiFirst) {
    // Order 100 in the Default layer loses to order 5 in Goods: layers are compared first, and the
    // order counts only within one layer, as 6 against 5 does next.
    Item("low", {0, 0, 0}, SortingLayer::Default, 100);
    Item("goods5", {0.2f, 0, 0}, SortingLayer::Goods, 5);
    Tap(At(0.1f, 0));
    EXPECT_EQ(g_Log, (std::vector<std::string>{"goods5:down0", "goods5:up0", "goods5:click"}));

    g_Log.clear();
    Item("goods6", {0.1f, 0.1f, 0}, SortingLayer::Goods, 6);
    Tap(At(0.1f, 0));
    EXPECT_EQ(g_Log.front(), "goods6:down0");

    g_Log.clear();
    auto* ui = SceneObject::Create("ui");
    ui->AddComponent<ScreenArea>(Rect(0, 0, 720, 1280));
    ui->AddComponent<Probe>("ui");
    Tap(At(0.1f, 0));
    EXPECT_EQ(g_Log.front(), "ui:down0");
}

TEST_F(PointerTest, LayerMaskAndRefusedHitsPassThrough) {
    Item("under", {0, 0, 0}, SortingLayer::Default, 0);
    SceneObject* top = Item("top", {0, 0, 0}, SortingLayer::UI, 0);
    top->GetComponent<BoxCollider2D>()->RaycastTarget = false;
    Tap(At(0, 0));
    EXPECT_EQ(g_Log.front(), "under:down0");

    g_Log.clear();
    // Makes the collider a target again, so that in the second half only the mask can keep the ray
    // from it.
    top->GetComponent<BoxCollider2D>()->RaycastTarget = true;
    top->SetLayer(Layers::UI);
    // Clears the UI bit and leaves the other layers in. This goes by the object's layer, which is
    // separate from the sorting layer given to Item.
    m_Raycaster->EventMask = ~Layers::Mask(Layers::UI);
    Tap(At(0, 0));
    EXPECT_EQ(g_Log.front(), "under:down0");
}

TEST_F(PointerTest, MoveAndUpGoToTheReceiverOfTheDown) {
    Item("a", {0, 0, 0}, 0, 0);
    Item("b", {3, 0, 0}, 0, 0);
    TouchDown(0, At(0, 0));
    Step();
    // Two moves within one frame are reported one by one: the first begins the drag and also
    // counts as a drag, the second adds another.
    TouchMove(0, At(1.5f, 0));
    TouchMove(0, At(3, 0));
    Step();
    TouchUp(0, At(3, 0));
    Step();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a:down0", "a:begin", "a:drag", "a:drag", "a:up0", "a:end"}))
        << "released over b: a keeps the pointer, b hears nothing, and there is no click";
}

TEST_F(PointerTest, DragStartsAfterFivePixels) {
    Item("a", {0, 0, 0}, 0, 0);
    Vector2 p = At(0, 0);
    TouchDown(0, p);
    // Four pixels are too few to begin a drag. The next move is at (4, 3) from the press, and the
    // root of 16 + 9 is exactly 5, which is enough: distance is measured from the press, not from
    // the last move.
    TouchMove(0, {p.x + 4, p.y});
    Step();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a:down0"}));
    TouchMove(0, {p.x + 4, p.y + 3}); // 5 px from the press
    Step();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a:down0", "a:begin", "a:drag"}));
    TouchMove(0, p);
    TouchUp(0, p);
    Step();
    EXPECT_EQ(g_Log.back(), "a:end");
    EXPECT_NE(std::find(g_Log.begin(), g_Log.end(), "a:click"), g_Log.end())
        << "a drag that comes back and is released on the pressed object still clicks";
}

TEST_F(PointerTest, SecondFingerGetsItsOwnDownAndUpAndTouchesAreCounted) {
    Item("a", {0, 0, 0}, 0, 0);
    Item("b", {3, 0, 0}, 0, 0);
    TouchDown(0, At(0, 0));
    TouchDown(1, At(3, 0));
    Step();
    EXPECT_EQ(Input::TouchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).Position, At(3, 0));
    // Lifting finger 1 completes its click on b while finger 0 is still down on a. The count drops
    // to one, and a's press goes on untouched.
    TouchUp(1, At(3, 0));
    Step();
    EXPECT_EQ(Input::TouchCount(), 1);
    TouchUp(0, At(0, 0));
    Step();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a:down0", "b:down1", "b:up1", "b:click", "a:up0", "a:click"}));
}

TEST_F(PointerTest, EventsBubbleToTheParentThatHandlesThem) {
    SceneObject* parent = SceneObject::Create("parent");
    parent->AddComponent<Probe>("parent");
    // The child has the collider but no handler, and the parent a handler but no collider, so the
    // event can reach the parent only by going up from the child.
    Item("child", {0, 0, 0}, 0, 0, false, parent);
    Tap(At(0, 0));
    EXPECT_EQ(g_Log.front(), "parent:down0");
}

TEST_F(PointerTest, BackKeyIsSeenOnKeyUpOnly) {
    struct BackPoll : Behaviour {
        std::vector<std::string> Seen;
        void Update() override {
            if (Input::GetKeyDown(KeyCode::Escape)) Seen.push_back("down");
            if (Input::GetKeyUp(KeyCode::Escape)) Seen.push_back("up");
        }
    };
    auto* poll = SceneObject::Create("poll")->AddComponent<BackPoll>();
    // Two steps follow each injection. The key is held through the second one, so a single "down"
    // shows that the press is reported in one frame only, and the same goes for the release.
    Input::InjectKeyDown(KeyCode::Escape);
    Step();
    Step();
    Input::InjectKeyUp(KeyCode::Escape);
    Step();
    Step();
    EXPECT_EQ(poll->Seen, (std::vector<std::string>{"down", "up"}));
}

} // namespace
