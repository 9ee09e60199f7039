/*
 * Drives the scene helpers on live objects: sibling order, attaching, emptying a parent, and
 * writing single transform components. The tests build a small hierarchy, call a helper and read
 * the result back through the engine's own child and transform accessors. Object lifetime is
 * watched through Refs, which turn false once their object is gone. Deferred destruction needs a
 * Step before that shows.
 */
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/SceneObject.h"
#include "Runtime/Extend/ExtVantle.h"
#include "Runtime/Extend/ExtVantleTransLocal.h"
#include "Runtime/Extend/ExtVantleTransWorld.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::SceneObject;
using Engine::Vector3;

namespace {

class SceneHelperTest : public TestSupport::EngineTest {
protected:
    SceneObject* Parent(int children) {
        SceneObject* p = SceneObject::Create("p");
        for (int i = 0; i < children; ++i)
            SceneObject::Create("c" + std::to_string(i), p);
        return p;
    }
};

TEST_F(SceneHelperTest, SetZIndexClampsToFirstAndLast) {
    SceneObject* p = Parent(3);
    SceneObject* c0 = p->Child(0);
    // The children take places 0 to 2, so 3 and 99 end at 2 and -3 ends at 0. The cases share c0,
    // and each starts from the place the one before left it in.
    struct Case {
        int Index, Expected;
    } cases[] = {{3, 2}, {99, 2}, {-3, 0}, {1, 1}, {0, 0}};
    for (const auto& c : cases) {
        ExtVantle::SetZIndex(c0, c.Index);
        EXPECT_EQ(ExtVantle::GetZIndex(c0), c.Expected) << c.Index;
    }
    SceneObject* root = SceneObject::Create("root");
    int before = ExtVantle::GetZIndex(root);
    ExtVantle::SetZIndex(root, 0); // no parent: nothing
    EXPECT_EQ(ExtVantle::GetZIndex(root), before);
}

TEST_F(SceneHelperTest, AddActorPlacesLocallyOrKeepsTheWorldAndAlwaysScalesToOne) {
    SceneObject* p = SceneObject::Create("p");
    // An offset and scaled parent makes local and world placement come out as different numbers.
    p->GetTransform()->SetPosition({10, 20, 0});
    p->GetTransform()->SetLocalScale({2, 2, 2});

    SceneObject* local = SceneObject::Create("local");
    local->GetTransform()->SetPosition({3, 4, 5});
    local->GetTransform()->SetLocalScale({3, 3, 3});
    ExtVantle::AddActor(p, local, false);
    EXPECT_EQ(local->Parent(), p);
    // Local placement zeroes x and y but keeps the actor's own z of 5.
    EXPECT_EQ(local->GetTransform()->LocalPosition(), (Vector3{0, 0, 5}));
    EXPECT_EQ(local->GetTransform()->LocalScale(), Vector3::One());

    SceneObject* world = SceneObject::Create("world");
    world->GetTransform()->SetPosition({12, 24, 0});
    // Keeping the world position means a local offset of (1, 2, 0), since (12-10)/2 = 1 and
    // (24-20)/2 = 2. The local scale is still set to one.
    ExtVantle::AddActorAt(p, 0, world, true);
    EXPECT_EQ(world->GetTransform()->Position(), (Vector3{12, 24, 0}));
    EXPECT_EQ(world->GetTransform()->LocalScale(), Vector3::One());
    EXPECT_EQ(ExtVantle::GetZIndex(world), 0);
}

TEST_F(SceneHelperTest, ClearChildrenDetachesAndOptionallyDestroys) {
    SceneObject* keep = Parent(2);
    Engine::Ref<SceneObject> a = keep->Child(0), b = keep->Child(1);
    ExtVantle::ClearChildren(keep, false);
    Step();
    EXPECT_EQ(keep->ChildCount(), 0);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->Parent(), nullptr);

    SceneObject* gone = Parent(2);
    Engine::Ref<SceneObject> c = gone->Child(0);
    ExtVantle::ClearChildren(gone, true);
    EXPECT_EQ(gone->ChildCount(), 0) << "detached at once";
    Step();
    EXPECT_FALSE(c);
}

// Wakes when detached from an inactive parent and removes a sibling at once.
struct SiblingRemover : Engine::Behaviour {
    Engine::Ref<SceneObject> Victim;
    void OnEnable() override {
        // The immediate form removes the victim inside this callback, while ClearChildren is still
        // at work.
        if (Victim) Engine::DestroyImmediate(Victim.Get());
    }
};

TEST_F(SceneHelperTest, ClearChildrenSkipsAChildRemovedByAnotherOnesWake) {
    SceneObject* hidden = Parent(2);
    // The children must be inactive through their parent, so that OnEnable waits until the
    // detaching and finds Victim already set.
    hidden->SetActive(false);
    Engine::Ref<SceneObject> first = hidden->Child(0);
    hidden->Child(1)->AddComponent<SiblingRemover>()->Victim = first; // detached first: the last child
    ExtVantle::ClearChildren(hidden, true);
    EXPECT_FALSE(first);
    EXPECT_EQ(hidden->ChildCount(), 0);
}

TEST_F(SceneHelperTest, TransformSettersKeepTheOtherComponents) {
    SceneObject* p = SceneObject::Create("p");
    p->GetTransform()->SetPosition({100, 0, 0});
    SceneObject* o = SceneObject::Create("o", p);
    ExtVantleTransLocal::SetLocalPos(o, 1, 2, 3);
    // The two-argument form leaves z at 3, so adding one to each component gives (5, 6, 4).
    ExtVantleTransLocal::SetLocalPos(o, 4, 5);
    ExtVantleTransLocal::AddLocalPos(o, 1, 1, 1);
    EXPECT_EQ(o->GetTransform()->LocalPosition(), (Vector3{5, 6, 4}));
    // The parent stands at x 100, so world x 101 becomes local x 1.
    ExtVantleTransWorld::SetWorldPosX(o, 101);
    EXPECT_EQ(o->GetTransform()->LocalPosition(), (Vector3{1, 6, 4}));
    ExtVantleTransLocal::SetScale(o, 2);
    ExtVantleTransLocal::SetScaleY(o, 3);
    EXPECT_EQ(o->GetTransform()->LocalScale(), (Vector3{2, 3, 2}));
    // Given a transform, the setter still returns the object that owns it.
    EXPECT_EQ(ExtVantleTransLocal::SetLocalRot(o->GetTransform(), 30), o);
    EXPECT_FLOAT_EQ(o->GetTransform()->LocalRotationZ(), 30);
}

} // namespace
