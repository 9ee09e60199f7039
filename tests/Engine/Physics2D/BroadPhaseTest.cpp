#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DRaycaster.h"
#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/Render/Camera.h"
#include "Engine/Tween/Tweens.h"
#include "Support/EngineTest.h"

#include <algorithm>
#include <functional>
#include <random>

using namespace Engine;

// The grid only narrows the search: every step must still report what a walk of every pair reports,
// in the same order and on the same step, however the colliders move.
namespace {

std::vector<std::string> g_Log;

struct ContactLog : Behaviour {
    void OnTriggerEnter2D(BoxCollider2D* other) override { g_Log.push_back(Name() + "+" + other->Name()); }
    void OnTriggerExit2D(BoxCollider2D* other) override { g_Log.push_back(Name() + "-" + other->Name()); }
};

constexpr float kCell = Physics2DWorld::kCellSize;

class BroadPhaseTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        g_Log.clear();
    }
    void TearDown() override {
        if (m_Hook) Loop::Get().RemoveHook(m_Hook);
        EngineTest::TearDown();
    }

    BoxCollider2D* Box(const std::string& name, Vector3 pos, Vector2 size, bool trigger,
                       SceneObject* parent = nullptr) {
        auto* o = SceneObject::Create(name, parent);
        o->GetTransform()->SetPosition(pos);
        auto* c = o->AddComponent<BoxCollider2D>();
        c->SetSize(size);
        c->SetIsTrigger(trigger);
        o->AddComponent<ContactLog>();
        return c;
    }

    // After the world's own step, works out from scratch what every pair says and compares it with
    // what the handlers heard in that step: ends in the order the contacts began, then begins in
    // collider order, the trigger told first.
    void CheckEveryStepAgainstAllPairs() {
        auto& world = GetService<Physics2DWorld>(); // its hook runs before ours
        m_Hook = Loop::Get().AddHook(FramePhase::FixedStep, [this, &world] {
            auto overlap = [](BoxCollider2D* a, BoxCollider2D* b) { return a->Overlaps(*b); };
            std::vector<std::string> expected;
            std::vector<std::pair<BoxCollider2D*, BoxCollider2D*>> kept;
            for (auto& [a, b] : m_Expected) {
                if (overlap(a, b)) {
                    kept.emplace_back(a, b);
                } else {
                    expected.push_back(a->Name() + "-" + b->Name());
                    expected.push_back(b->Name() + "-" + a->Name());
                }
            }
            m_Expected = kept;
            const auto& all = world.Colliders();
            for (size_t i = 0; i < all.size(); ++i)
                for (size_t j = i + 1; j < all.size(); ++j) {
                    BoxCollider2D *a = all[i], *b = all[j];
                    if (!a->IsTrigger() && !b->IsTrigger()) continue;
                    if (!overlap(a, b)) continue;
                    if (std::any_of(m_Expected.begin(), m_Expected.end(), [&](auto& k) {
                            return (k.first == a && k.second == b) || (k.first == b && k.second == a);
                        }))
                        continue;
                    BoxCollider2D* first = a->IsTrigger() ? a : b;
                    BoxCollider2D* second = first == a ? b : a;
                    m_Expected.emplace_back(first, second);
                    expected.push_back(first->Name() + "+" + second->Name());
                    expected.push_back(second->Name() + "+" + first->Name());
                }
            EXPECT_EQ(g_Log, expected) << "fixed step " << m_Steps;
            m_Began +=
                std::count_if(g_Log.begin(), g_Log.end(), [](auto& s) { return s.find('+') != s.npos; });
            g_Log.clear();
            ++m_Steps;
        });
    }

    uint64_t m_Hook = 0;
    int m_Steps = 0;
    long m_Began = 0;
    std::vector<std::pair<BoxCollider2D*, BoxCollider2D*>> m_Expected;
};

TEST_F(BroadPhaseTest, RandomSceneMatchesEveryPairStepByStep) {
    std::mt19937 rng(1234);
    auto coord = [&](float span) { return std::uniform_real_distribution<float>(-span, span)(rng); };
    // Positions on and around cell borders, a few far away, a few colliders wider than many cells.
    auto nearBorder = [&] { return std::round(coord(6)) * kCell + coord(0.3f); };
    SceneObject* board = SceneObject::Create("board");
    std::vector<BoxCollider2D*> tiles, movers;
    for (int i = 0; i < 120; ++i) {
        tiles.push_back(
            Box("s" + std::to_string(i), {nearBorder(), nearBorder(), 0}, {1.2f, 0.6f}, false, board));
        // A third are board cells: their rhombus, not their box, decides a contact.
        if (i % 3 == 0) tiles.back()->Shape = BoxCollider2D::ShapeKind::Diamond;
    }
    tiles.push_back(Box("far", {5000, -5000, 0}, {1, 1}, false));
    tiles.push_back(Box("wide", {0, 0, 0}, {kCell * 40, 0.5f}, false));
    tiles.push_back(Box("static-trigger", {kCell, kCell, 0}, {0.5f, 0.5f}, true, board));
    for (int i = 0; i < 6; ++i) {
        movers.push_back(Box("m" + std::to_string(i), {coord(12), coord(12), 0}, {0.8f, 0.8f}, i % 2 == 0));
        if (i % 3 == 1) movers.back()->Shape = BoxCollider2D::ShapeKind::Diamond;
    }
    CheckEveryStepAgainstAllPairs();

    for (int step = 0; step < 120; ++step) {
        for (auto* m : movers)
            m->GetTransform()->SetPosition({nearBorder(), nearBorder(), 0});
        if (step % 10 == 3)
            tiles[size_t(step) % 120]->GetTransform()->SetPosition({nearBorder(), nearBorder(), 0});
        if (step == 40) movers[0]->GetTransform()->SetPosition({5000, -5000, 0}); // meets the far tile
        if (step == 60)
            board->GetTransform()->SetPosition({kCell * 0.5f, -kCell * 1.5f, 0}); // every tile at once
        if (step == 80) {
            movers[1]->SetIsTrigger(false);
            tiles[5]->SetIsTrigger(true);
        }
        if (step == 90) tiles[7]->SetSize({kCell * 3, kCell * 3}); // grows over its cells
        StepFrames(2);
    }
    EXPECT_GT(m_Steps, 100);
    EXPECT_GT(m_Began, 50) << "the scene must actually make contacts";
}

TEST_F(BroadPhaseTest, TweenedColliderBeginsAndEndsOnTheSameStep) {
    std::vector<BoxCollider2D*> row;
    for (int i = 0; i < 8; ++i)
        row.push_back(Box("t" + std::to_string(i), {i * kCell * 0.75f, 0, 0}, {1, 1}, false));
    BoxCollider2D* drag = Box("drag", {-3, 0, 0}, {0.5f, 0.5f}, true);
    CheckEveryStepAgainstAllPairs();
    Tweens::Move(drag->GetTransform(), {9 * kCell * 0.75f, 0.1f, 0}, 1.f);
    StepSeconds(1.2f);
    // The tile under a tweened tile's path: the tile moves, the trigger rests.
    drag->GetTransform()->SetPosition({2 * kCell, 0.3f, 0});
    Tweens::LocalMove(row[0]->GetTransform(), {4 * kCell, 0, 0}, 0.5f);
    StepSeconds(0.7f);
    EXPECT_GE(m_Began, 18) << "each tile is met once by the drag and the tweened tile meets the drag";
}

// What the handlers change in the middle of a step takes effect as it always did: a collider disabled
// or destroyed before its pair comes is skipped, one disabled and enabled again keeps its place, and
// one enabled during the step waits for the next.
struct Meddler : Behaviour {
    BoxCollider2D *Off = nullptr, *Toggle = nullptr, *On = nullptr;
    SceneObject* Doomed = nullptr;
    void OnTriggerEnter2D(BoxCollider2D*) override {
        if (Off) Off->SetEnabled(false);
        if (Toggle) {
            Toggle->SetEnabled(false);
            Toggle->SetEnabled(true);
        }
        if (On) On->SetEnabled(true);
        if (Doomed) DestroyImmediate(Doomed);
        Off = Toggle = On = nullptr;
        Doomed = nullptr;
    }
};

TEST_F(BroadPhaseTest, HandlersChangingCollidersMidStep) {
    BoxCollider2D* drag = Box("drag", {-10, 0, 0}, {4, 1}, true);
    Box("a", {0, 0, 0}, {1, 1}, false);
    BoxCollider2D* off = Box("off", {0.1f, 0, 0}, {1, 1}, false);
    BoxCollider2D* toggle = Box("toggle", {0.2f, 0, 0}, {1, 1}, false);
    BoxCollider2D* doomed = Box("doomed", {-0.1f, 0, 0}, {1, 1}, false);
    BoxCollider2D* later = Box("later", {kCell, 0, 0}, {1, 1}, false); // across a cell border from the rest
    later->SetEnabled(false);
    auto* m = GetService<Physics2DWorld>().Colliders()[1]->GetObject()->AddComponent<Meddler>();
    m->Off = off;
    m->Toggle = toggle;
    m->On = later;
    m->Doomed = doomed->GetObject();
    auto& world = GetService<Physics2DWorld>();
    world.StepContacts();
    drag->GetTransform()->SetPosition({kCell - 0.5f, 0, 0}); // over a, off, toggle, doomed and later
    world.StepContacts();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"drag+a", "a+drag", "drag+toggle", "toggle+drag"}));
    g_Log.clear();
    world.StepContacts();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"drag+later", "later+drag"}));
    g_Log.clear();
    DestroyImmediate(drag->GetObject());
    EXPECT_EQ(g_Log, (std::vector<std::string>{"a-drag", "toggle-drag", "later-drag"}));
}

// A handler that moves a collider onto a trigger or makes a collider a trigger changes the pairs still
// to come in the step: they are judged as they then stand, the same step, as a walk of every pair
// in collider order judges them.
struct Mover : Behaviour {
    BoxCollider2D *Move = nullptr, *MakeTrigger = nullptr;
    void OnTriggerEnter2D(BoxCollider2D*) override {
        if (Move) Move->GetTransform()->SetPosition({0.2f, 0, 0});
        if (MakeTrigger) MakeTrigger->SetIsTrigger(true);
        Move = MakeTrigger = nullptr;
    }
};

TEST_F(BroadPhaseTest, HandlersMovingCollidersOrMakingTriggersAreJudgedTheSameStep) {
    BoxCollider2D* drag = Box("drag", {-10, 0, 0}, {1, 1}, true);
    BoxCollider2D* a = Box("a", {0, 0, 0}, {1, 1}, false);
    BoxCollider2D* far = Box("far", {10 * kCell, 0, 0}, {1, 1}, false);
    BoxCollider2D* p1 = Box("p1", {20 * kCell, 0, 0}, {1, 1}, false);
    Box("p2", {20 * kCell + 0.2f, 0, 0}, {1, 1}, false);
    auto* m = a->GetObject()->AddComponent<Mover>();
    m->Move = far;
    m->MakeTrigger = p1;
    auto& world = GetService<Physics2DWorld>();
    world.StepContacts();
    drag->GetTransform()->SetPosition({0.1f, 0, 0});
    world.StepContacts();
    EXPECT_EQ(g_Log, (std::vector<std::string>{"drag+a", "a+drag", "drag+far", "far+drag", "p1+p2", "p2+p1"}));
    g_Log.clear();
    world.StepContacts();
    EXPECT_TRUE(g_Log.empty());
}

TEST_F(BroadPhaseTest, PickingAtAPointListsWhatEveryColliderWalkLists) {
    auto* camObj = SceneObject::Create("cam");
    camObj->GetTransform()->SetLocalPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<Camera>();
    cam->IsMainCamera = true;
    auto* caster = camObj->AddComponent<Physics2DRaycaster>();
    std::mt19937 rng(99);
    auto coord = [&](float span) { return std::uniform_real_distribution<float>(-span, span)(rng); };
    SceneObject* board = SceneObject::Create("board");
    std::vector<BoxCollider2D*> all;
    for (int i = 0; i < 300; ++i) {
        auto* c = Box("c" + std::to_string(i), {coord(4), coord(6), coord(1)},
                      {0.3f + coord(0.2f) + 0.2f, 1.f}, false, i % 3 ? board : nullptr);
        c->RaycastTarget = i % 7 != 0;
        all.push_back(c);
    }
    all[3]->SetSize({kCell * 30, 0.2f});
    auto check = [&](const char* when) {
        for (int k = 0; k < 200; ++k) {
            Vector2 p = k < 8 ? Vector2{std::round(coord(3)) * kCell, std::round(coord(3)) * kCell}
                              : Vector2{coord(4.5f), coord(6.5f)};
            std::vector<RaycastResult> hits;
            caster->Raycast(WorldToScreen({p.x, p.y, 0}), hits);
            Vector2 w = cam->ScreenToWorldPoint(Vector3(WorldToScreen({p.x, p.y, 0}))).XY();
            std::vector<SceneObject*> got, expected;
            for (auto& h : hits)
                got.push_back(h.Target.Get());
            for (BoxCollider2D* c : GetService<Physics2DWorld>().Colliders())
                if (c->RaycastTarget && c->IsActiveAndEnabled() && c->OverlapPoint(w))
                    expected.push_back(c->GetObject());
            ASSERT_EQ(got, expected) << when << " at " << p.x << "," << p.y;
        }
    };
    check("at rest");
    // Moved between picks without any fixed step in between: the pick must see the new places.
    board->GetTransform()->SetPosition({1.3f, -0.7f, 0});
    for (int i = 0; i < 300; i += 11)
        all[size_t(i)]->GetTransform()->SetPosition({coord(4), coord(6), 0});
    all[10]->SetEnabled(false);
    all[11]->SetEnabled(false);
    all[11]->SetEnabled(true); // now last in collider order
    check("after moves");
}

// The grid hears of moves from the transforms: a collider placed anew only through its hierarchy, or
// moved many times with reads and picks in between, is found at its new place on the next step.
TEST_F(BroadPhaseTest, ColliderMovedThroughItsHierarchyIsFoundAtItsNewPlace) {
    const Vector3 there{10 * kCell + 0.5f, 0.5f, 0};
    struct Rig {
        SceneObject *Root, *Mid, *Dock;
        BoxCollider2D* Mover;
    };
    struct Case {
        const char* Name;
        std::function<void(Rig&, Physics2DWorld&)> Move;
    };
    std::mt19937 rng(7);
    auto coord = [&](float span) { return std::uniform_real_distribution<float>(-span, span)(rng); };
    const Case cases[] = {
        {"ancestor moved", [&](Rig& r, Physics2DWorld&) { r.Root->GetTransform()->SetPosition(there); }},
        {"ancestors moved one after the other, read between",
         [&](Rig& r, Physics2DWorld& w) {
             r.Mid->GetTransform()->SetLocalPosition({-3 * kCell, 0, 0});
             std::vector<BoxCollider2D*> near;
             w.CollidersNear({-3 * kCell, 0}, near); // reads the mover, so the next move must tell again
             r.Root->GetTransform()->SetPosition(there + Vector3{3 * kCell, 0, 0});
         }},
        {"ancestor rotated about the new place",
         [&](Rig& r, Physics2DWorld&) {
             r.Root->GetTransform()->SetPosition(there);
             r.Mid->GetTransform()->SetLocalPosition({0, -4 * kCell, 0});
             r.Root->GetTransform()->SetLocalRotationZ(180);
             r.Mover->GetTransform()->SetLocalPosition({0, 4 * kCell, 0}); // turned back onto the root
         }},
        {"re-parented under the dock",
         [&](Rig& r, Physics2DWorld&) { r.Mover->GetObject()->SetParent(r.Dock, false); }},
        {"re-parented, then the old parent moved",
         [&](Rig& r, Physics2DWorld&) {
             r.Mover->GetTransform()->SetParent(r.Dock->GetTransform(), false);
             r.Mid->GetTransform()->SetPosition({-40, 7, 0});
         }},
        {"re-parented keeping its place, then the new parent moved",
         [&](Rig& r, Physics2DWorld&) {
             r.Dock->GetTransform()->SetPosition({-9, -9, 0});
             r.Mover->GetObject()->SetParent(r.Dock, true); // now 9, 9 from the dock
             r.Dock->GetTransform()->SetPosition(there - Vector3{9, 9, 0});
         }},
        {"moved many times between two steps",
         [&](Rig& r, Physics2DWorld& w) {
             std::vector<BoxCollider2D*> near;
             for (int i = 0; i < 60; ++i) {
                 Transform* t = (i % 3 ? r.Mover->GetObject() : r.Mid)->GetTransform();
                 t->SetLocalPosition({coord(30), coord(30), 0});
                 if (i % 4 == 1) r.Mover->GetTransform()->LocalToWorld(); // as a renderer would
                 if (i % 7 == 2) w.CollidersNear({0, 0}, near);
                 if (i == 30) r.Mover->GetTransform()->SetPosition(there); // there and away again
             }
             r.Mid->GetTransform()->SetLocalPosition({});
             r.Mover->GetTransform()->SetPosition(there);
         }},
    };
    auto& world = GetService<Physics2DWorld>();
    BoxCollider2D* trigger = Box("trigger", there, {0.5f, 0.5f}, true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.Name);
        Rig r;
        r.Root = SceneObject::Create("root");
        r.Mid = SceneObject::Create("mid", r.Root);
        r.Dock = SceneObject::Create("dock");
        r.Dock->GetTransform()->SetPosition(there);
        r.Mover = Box("mover", {}, {0.5f, 0.5f}, false, r.Mid);
        world.StepContacts();
        k.Move(r, world);
        g_Log.clear();
        world.StepContacts();
        EXPECT_EQ(g_Log, (std::vector<std::string>{"trigger+mover", "mover+trigger"}));
        std::vector<BoxCollider2D*> atNew, atOld;
        world.CollidersNear(there.XY(), atNew);
        world.CollidersNear({0, 0}, atOld);
        EXPECT_EQ(atNew, (std::vector<BoxCollider2D*>{trigger, r.Mover}));
        EXPECT_TRUE(atOld.empty());
        DestroyImmediate(r.Root);
        DestroyImmediate(r.Dock);
        g_Log.clear();
    }
}

} // namespace
