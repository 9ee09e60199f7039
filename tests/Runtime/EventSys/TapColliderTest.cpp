/*
 * Sends simulated touches through a camera with a 2D raycaster to box colliders and checks what
 * their tap components pass on to a receiver. The receiver notes each event together with the name
 * of the object it came from, so order and source are checked in one comparison.
 */
#include "Engine/Core/SceneObject.h"
#include "Engine/Input/PointerEventData.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Render/Camera.h"
#include "Runtime/EventSys/TapCollider2DEvent.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::SceneObject;

namespace {

struct Receiver : Engine::Behaviour, ITapEvent {
    std::vector<std::string> Seen;
    void Note(const char* what, SceneObject* o) { Seen.push_back(std::string(what) + ":" + o->Name()); }
    void OnTapDown(SceneObject* o, Engine::PointerEventData&) override { Note("down", o); }
    void OnTapMove(SceneObject* o, Engine::PointerEventData&) override { Note("move", o); }
    void OnTapUp(SceneObject* o, Engine::PointerEventData&) override { Note("up", o); }
};

class TapColliderTest : public TestSupport::EngineTest {
protected:
    // The camera stands at z = -10 and looks at tiles placed at z = 0. Without the raycaster
    // beside it, touches would not find the 2D colliders.
    void SetUp() override {
        EngineTest::SetUp();
        auto* cam = SceneObject::Create("Main Camera");
        cam->GetTransform()->SetLocalPosition({0, 0, -10});
        cam->AddComponent<Engine::Camera>()->IsMainCamera = true;
        cam->AddComponent<Engine::Physics2DRaycaster>();
    }
    TapCollider2DEvent* Tile(const std::string& name, float x) {
        auto* o = SceneObject::Create(name);
        o->GetTransform()->SetPosition({x, 0, 0});
        o->AddComponent<Engine::BoxCollider2D>();
        return o->AddComponent<TapCollider2DEvent>();
    }
    // Each phase gets a frame of its own, so press, movement and release are handled one after
    // another instead of falling together.
    void Drag(Engine::Vector2 from, Engine::Vector2 to) {
        TouchDown(0, from);
        Step();
        TouchMove(0, to);
        Step();
        TouchUp(0, to);
        Step();
    }
};

TEST_F(TapColliderTest, ForwardsDownMoveAndUpWithItsOwnObject) {
    auto* rx = SceneObject::Create("Touch")->AddComponent<Receiver>();
    TapCollider2DEvent* tile = Tile("Tile", 0);
    tile->iTap = rx;
    // The touch point is computed from the world position, so it stays on the tile whatever the
    // screen size is.
    Engine::Vector2 at = WorldToScreen({0, 0, 0});
    Drag(at, at + Engine::Vector2{20, 0});
    EXPECT_EQ(rx->Seen, (std::vector<std::string>{"down:Tile", "move:Tile", "up:Tile"}));
}

TEST_F(TapColliderTest, NothingWithoutAReceiverOrAfterItIsGone) {
    auto* rx = SceneObject::Create("Touch")->AddComponent<Receiver>();
    Tile("Loose", 0);
    Engine::Vector2 at = WorldToScreen({0, 0, 0});
    Drag(at, at + Engine::Vector2{20, 0});
    EXPECT_TRUE(rx->Seen.empty());

    // This tile stands 3 units aside, so the tap meets it and not the first one.
    TapCollider2DEvent* other = Tile("Other", 3);
    auto* gone = SceneObject::Create("Gone")->AddComponent<Receiver>();
    other->iTap = gone;
    // The tile still holds its receiver when that is destroyed. The destroyed object can't be
    // inspected afterwards, so the test relies on the tap finishing normally and on the other
    // receiver staying empty.
    Engine::DestroyImmediate(gone->GetObject());
    Tap(WorldToScreen({3, 0, 0}));
    EXPECT_TRUE(rx->Seen.empty());
}

} // namespace
