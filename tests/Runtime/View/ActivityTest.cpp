/*
 * Runs an activity inside the loop and records which hooks it calls and in what order. Screen
 * size, key presses, pause and focus are fed in from outside, as the platform would do it, and the
 * recorded calls are then compared. Size and key changes need a step to be noticed; pause and
 * focus reach their hooks at once.
 */
#include "Runtime/View/Activity.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Screen.h"
#include "Engine/Input/Input.h"
#include "Support/EngineTest.h"

#include <vector>

using namespace Kelvo;

namespace {

// Back presses are counted apart, so Calls holds just the lifecycle and resize hooks and can be
// compared as a whole.
struct Probe : Activity {
    std::vector<std::string> Calls;
    int BackPressed = 0;
    void OnCreate() override { Calls.push_back("create"); }
    void OnBackPressed(bool) override { ++BackPressed; }
    void OnAppPause() override { Calls.push_back("pause"); }
    void OnAppResume() override { Calls.push_back("resume"); }
    void OnAppFocus() override { Calls.push_back("focus"); }
    void OnAppUnFocus() override { Calls.push_back("unfocus"); }
    Engine::Routine OnOrientationChange() override {
        // Recorded before the first suspension, with the resolution field read here: it must
        // already hold the new size when the hook runs.
        Calls.push_back("resize " + std::to_string(resolution.x) + "x" + std::to_string(resolution.y));
        co_await Engine::NextFrame{};
    }
};

class ActivityTest : public TestSupport::EngineTest {};

TEST_F(ActivityTest, StartsOnceAndFollowsTheScreenSizeOncePerChange) {
    Engine::Screen::Set(720, 1280);
    auto* act = Engine::SceneObject::Create("Root")->AddComponent<Probe>();
    StepFrames(3);
    EXPECT_EQ(act->Calls, std::vector<std::string>{"create"});
    EXPECT_EQ(act->resolution, (Engine::Vector2Int{720, 1280}));

    Engine::Screen::Set(1280, 720);
    Step();
    EXPECT_EQ(act->Calls.back(), "resize 1280x720");
    StepFrames(3);
    // The same size again is no change, so Calls stays at two entries: the create and one resize.
    Engine::Screen::Set(1280, 720);
    Step();
    EXPECT_EQ(act->Calls.size(), 2u);
}

TEST_F(ActivityTest, TheBackKeyActsOnKeyUpAndPauseAndFocusMapToHooks) {
    auto* act = Engine::SceneObject::Create("Root")->AddComponent<Probe>();
    Step();
    Engine::Input::InjectKeyDown(Engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(act->BackPressed, 0) << "not on key-down";
    Engine::Input::InjectKeyUp(Engine::KeyCode::Escape);
    Step();
    EXPECT_EQ(act->BackPressed, 1) << "no dialog layer: straight to the activity";

    // No Step between these calls and the check: the hooks run inside the notification itself.
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);
    Engine::Application::NotifyFocus(false);
    Engine::Application::NotifyFocus(true);
    EXPECT_EQ(act->Calls, (std::vector<std::string>{"create", "pause", "resume", "unfocus", "focus"}));
}

} // namespace
