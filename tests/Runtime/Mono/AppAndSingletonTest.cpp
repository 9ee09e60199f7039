/*
 * Checks singleton lifetime across scene loads and the delayed actions of GameApp. Two small
 * singleton types, one kept across loads and one not, are created by registered scenes, so loading
 * the next scene brings in a second copy of both. The app tests post actions, move time in steps
 * and look at what ran. Destruction is watched through Refs, which turn false once the object is
 * removed.
 */
#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Scene.h"
#include "Engine/Core/SceneManager.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Templates.h"
#include "Engine/Core/Time.h"
#include "Runtime/Mono/GameApp.h"
#include "Runtime/Mono/MonoSingleton.h"
#include "Support/EngineTest.h"

#include <stdexcept>

using namespace Kelvo;
using Engine::Ref;
using Engine::SceneObject;

namespace {

struct Kept : MonoSingleton<Kept> {
    static inline int Woken = 0;
    // Set in the constructor so that the flag is already there when Awake claims the instance.
    Kept() { isNotDestroyOnLoad = true; }
    void Awake() override {
        // A later copy fails to claim the instance and must leave before doing any work; Woken
        // therefore counts only successful claims.
        if (!ClaimInstance()) return;
        ++Woken;
    }
};

struct Local : MonoSingleton<Local> {};

class SingletonTest : public TestSupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counter is static and would carry over from an earlier test.
        Kept::Woken = 0;
        auto both = [](Engine::Scene&) {
            SceneObject::Create("Kept")->AddComponent<Kept>();
            SceneObject::Create("Local")->AddComponent<Local>();
        };
        Engine::SceneManager::Register(1, "one", both);
        Engine::SceneManager::Register(2, "two", both);
        Engine::SceneManager::Register(3, "none", [](Engine::Scene&) {});
    }
    void Load(int index) {
        // The load is followed by a step, so callers see the new scene built and the old objects
        // gone.
        Engine::SceneManager::LoadScene(index);
        Step();
    }
};

TEST_F(SingletonTest, TheKeptInstanceSurvivesLoadsAndLaterCopiesRemoveThemselves) {
    Load(1);
    Ref<Kept> first = Kept::Ins;
    Ref<Local> localOne = Local::Ins;
    ASSERT_TRUE(first && localOne);

    Load(2);
    EXPECT_EQ(Kept::Ins, first);
    EXPECT_EQ(Kept::Woken, 1) << "the duplicate stopped in its wake";
    int kept = 0;
    // The surviving object is not among the roots of the active scene, so a hit here could only be
    // the duplicate.
    for (SceneObject* r : Engine::SceneManager::ActiveScene()->GetRootObjects())
        kept += r->Name() == "Kept";
    EXPECT_EQ(kept, 0) << "the duplicate's object is gone";
    EXPECT_TRUE(Local::Ins);
    EXPECT_NE(Local::Ins, localOne) << "without the flag the newest wins";
    EXPECT_FALSE(localOne);

    Load(3);
    EXPECT_FALSE(Local::Ins) << "no instance once its scene is gone";
    EXPECT_EQ(Kept::Ins, first);
}

TEST_F(SingletonTest, WithoutTheFlagASecondInstanceInOneSceneReplacesTheFirst) {
    Ref<Local> a = SceneObject::Create("a")->AddComponent<Local>();
    Ref<Local> b = SceneObject::Create("b")->AddComponent<Local>();
    EXPECT_EQ(Local::Ins, b);
    // Replacing the instance does not destroy the older component; only the static reference moves
    // on.
    EXPECT_TRUE(a);
}

class GameAppTest : public TestSupport::EngineTest {
protected:
    GameApp* MakeApp() { return SceneObject::Create("App")->AddComponent<GameApp>(); }
};

TEST_F(GameAppTest, PostDelayedRunsLaterInGameTime) {
    GameApp* app = MakeApp();
    EXPECT_EQ(GameApp::Ins, app);
    EXPECT_TRUE(Engine::Application::NeverSleep());

    std::vector<std::string> ran;
    // A delay of zero or less waits for the next step and keeps the posting order.
    app->PostDelayed(0, [&] { ran.push_back("zero"); });
    app->PostDelayed(-1, [&] { ran.push_back("negative"); });
    // Post takes the action first and the delay second, the reverse of PostDelayed.
    app->Post([&] { ran.push_back("half"); }, 0.5f);
    EXPECT_TRUE(ran.empty()) << "never during the call";
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"zero", "negative"}));

    Engine::Time::SetTimeScale(0);
    StepSeconds(1.f);
    EXPECT_EQ(ran.size(), 2u) << "game time stands still";
    Engine::Time::SetTimeScale(1);
    // The stopped second added nothing to the delay, so nearly the whole half second is still to
    // run.
    StepSeconds(0.5f);
    EXPECT_EQ(ran.back(), "half");
}

TEST_F(GameAppTest, PendingActionsAreDroppedWithTheAppObjectAndErrorsAreLogged) {
    GameApp* app = MakeApp();
    int ran = 0;
    app->PostDelayed(0.1f, [] { throw std::runtime_error("delayed action broke"); });
    app->PostDelayed(0.2f, [&] { ++ran; });
    // At 0.15 seconds the throwing action is past and the one at 0.2 is still pending.
    StepSeconds(0.15f);
    EXPECT_TRUE(Engine::Log::CapturedError("delayed action broke"));
    // Deactivating the app's object drops the pending action, and activating it again does not
    // bring it back.
    app->GetObject()->SetActive(false);
    StepSeconds(0.3f);
    app->GetObject()->SetActive(true);
    StepSeconds(0.3f);
    EXPECT_EQ(ran, 0);
}

TEST_F(GameAppTest, DestroyDetachesAtOnceAndRemovesAtTheEndOfTheFrame) {
    SceneObject* parent = SceneObject::Create("parent");
    Ref<SceneObject> child = SceneObject::Create("child", parent);
    GameApp::Destroy(child.Get());
    // The child leaves its parent during the call, but the object itself lives until the frame
    // ends.
    EXPECT_EQ(parent->ChildCount(), 0);
    EXPECT_TRUE(child);
    Step();
    EXPECT_FALSE(child);
    GameApp::Destroy(static_cast<SceneObject*>(nullptr));

    Ref<SceneObject> owner = SceneObject::Create("owner", parent);
    // Given a transform, Destroy removes the object that owns it.
    GameApp::Destroy(owner->GetTransform());
    Step();
    EXPECT_FALSE(owner);
}

} // namespace
