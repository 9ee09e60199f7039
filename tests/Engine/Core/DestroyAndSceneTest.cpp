/*
 * Checks when objects, components and whole scenes go away and what becomes of handles, timed
 * calls and colliders that belonged to them. Two small scenes are registered before each test;
 * loading one replaces the other, and the tests step a frame before they look at the result. Ref
 * handles show whether an object still lives, and the recorder's shared journal shows which
 * callbacks ran and in what order.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/Time.h"
#include "Engine/Physics2D/BoxCollider2D.h"
#include "Engine/Physics2D/Physics2DWorld.h"
#include "Engine/TestRecorder.h"
#include "Support/EngineTest.h"

using namespace Engine;
using TestSupport::AddRecorder;
using TestSupport::Recorder;

namespace {

// A scene singleton in the usual shape: it stores itself in a static handle when it wakes.
struct Single : Behaviour {
    // One handle for the whole program, which Awake fills and nothing in this type empties. It
    // reads as empty once its object is destroyed, and tests that end with a live instance reset
    // it.
    static inline Ref<Single> Ins;
    void Awake() override { Ins = Ref<Single>(this); }
};

// Leaves something behind when it goes, as an effect spawned on removal does.
struct SpawnOnDestroy : Behaviour {
    // Runs while the old scene is being taken down, so the new object appears in the middle of the
    // teardown. Its collider and recorder let the test check both the physics list and the
    // callbacks.
    void OnDestroy() override {
        auto* left = SceneObject::Create("left");
        left->AddComponent<BoxCollider2D>()->SetIsTrigger(true);
        AddRecorder(left, "left");
    }
};

class DestroyAndSceneTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The journal is static, so entries of an earlier test would otherwise be counted in this
        // one.
        Recorder::Journal().clear();
        SceneManager::Register(1, "One", [](Scene&) { SceneObject::Create("single")->AddComponent<Single>(); });
        SceneManager::Register(2, "Two", [](Scene&) { AddRecorder(SceneObject::Create("two"), "two"); });
    }
};

TEST_F(DestroyAndSceneTest, HandleEmptiesAtEndOfFrameAndChildrenGoWithParent) {
    auto* p = SceneObject::Create("p");
    auto* c = SceneObject::Create("c", p);
    AddRecorder(p, "p");
    AddRecorder(c, "c");
    Ref<SceneObject> rp(p), rc(c);
    Destroy(p);
    Destroy(p); // harmless
    EXPECT_TRUE(rp) << "alive until the end of the frame";
    Step();
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    auto& j = Recorder::Journal();
    // A missing entry gives the journal's length, so a missing OnDisable fails the comparisons
    // below.
    auto pos = [&](const std::string& s) { return std::find(j.begin(), j.end(), s) - j.begin(); };
    EXPECT_LT(pos("p:OnDisable"), pos("p:OnDestroy"));
    EXPECT_LT(pos("c:OnDisable"), pos("c:OnDestroy"));
    EXPECT_EQ(std::count(j.begin(), j.end(), "p:OnDestroy"), 1);
}

TEST_F(DestroyAndSceneTest, ImmediateAndTimedDestroy) {
    auto* a = SceneObject::Create("a");
    Ref<SceneObject> ra(a);
    DestroyImmediate(a);
    // No step is taken in between: the handle is empty as soon as the call returns.
    EXPECT_FALSE(ra);

    auto* b = SceneObject::Create("b");
    Ref<SceneObject> rb(b);
    Destroy(b, 1.0f);
    // The two steps fall on either side of the delay: 0.9 s is before it, 1.1 s in all is past it.
    StepSeconds(0.9f);
    EXPECT_TRUE(rb);
    StepSeconds(0.2f);
    EXPECT_FALSE(rb);
}

TEST_F(DestroyAndSceneTest, StaticInstanceIsEmptyAfterSceneChangeAndKeptObjectsSurvive) {
    SceneManager::LoadScene(1);
    Step();
    ASSERT_TRUE(Single::Ins);
    auto* keep = SceneObject::Create("keep");
    DontDestroyOnLoad(keep);
    Ref<SceneObject> rk(keep);

    SceneManager::LoadScene(2);
    Step();
    EXPECT_FALSE(Single::Ins) << "the singleton of the old scene is gone";
    EXPECT_TRUE(rk);
    EXPECT_TRUE(keep->KeepAcrossLoads());
    EXPECT_EQ(SceneManager::ActiveSceneIndex(), 2);

    SceneManager::LoadScene(1); // a scene can be loaded again
    Step();
    EXPECT_TRUE(Single::Ins);
    Single::Ins.Reset();
}

TEST_F(DestroyAndSceneTest, BackgroundLoadWaitsForActivation) {
    SceneManager::LoadScene(1);
    Step();
    // A second handle to the same object, so the old scene's instance can be followed apart from
    // the static one.
    Ref<Single> old = Single::Ins;
    auto op = SceneManager::LoadSceneAsync(2);
    // Held back before the first step, so that the load cannot activate on its own. Progress then
    // waits at 0.9 however many frames pass.
    op->AllowSceneActivation = false;
    StepFrames(5);
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(old) << "the current scene stays while activation is held back";
    op->AllowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FALSE(old);
    EXPECT_NE(SceneManager::ActiveScene()->FindRoot("two"), nullptr);
    Single::Ins.Reset();
}

TEST_F(DestroyAndSceneTest, UnknownSceneIsAnErrorAndNeverCompletes) {
    auto op = SceneManager::LoadSceneAsync(42);
    StepFrames(3);
    EXPECT_FALSE(op->IsDone());
    EXPECT_TRUE(Log::CapturedError("no scene is registered under index 42"));
}

TEST_F(DestroyAndSceneTest, TimedCallsOfTheOldSceneAreDropped) {
    SceneManager::LoadScene(1);
    Step();
    int ran = 0;
    // The call is owned by the old scene's object and due after 0.5 s. The full second stepped
    // below is well past that, so a count of 0 means it was dropped with its owner.
    Loop::Get().After(Single::Ins.Get(), 0.5f, [&] { ++ran; });
    SceneManager::LoadScene(2);
    StepSeconds(1.f);
    EXPECT_EQ(ran, 0);
}

TEST_F(DestroyAndSceneTest, ObjectsMadeWhileTheOldSceneGoesAreDestroyedWithIt) {
    SceneManager::Register(3, "Three",
                           [](Scene&) { SceneObject::Create("spawner")->AddComponent<SpawnOnDestroy>(); });
    SceneManager::LoadScene(3);
    Step();
    SceneManager::LoadScene(2);
    Step();
    // The object gets its complete set of callbacks but no Start, since it is gone before a frame
    // reaches it.
    EXPECT_EQ(TestSupport::JournalOf("left:"),
              (std::vector<std::string>{"left:Awake", "left:OnEnable", "left:OnDisable", "left:OnDestroy"}));
    EXPECT_EQ(SceneManager::ActiveScene()->FindRoot("left"), nullptr);
    EXPECT_TRUE(GetService<Physics2DWorld>().Colliders().empty())
        << "no collider of the old scene stays listed";
    StepFrames(3); // fixed steps walk the colliders
}

} // namespace
