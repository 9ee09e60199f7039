/*
 * Steps animators by chosen frame lengths and checks the state they are in, the values their
 * tracks have written and the events they have sent. Clips hold tracks and timed events, a
 * controller joins clips into states and transitions, and an Animator plays them on a scene
 * object. Events arrive as messages on that object, where a MessageLog records them to be counted
 * or put in order. Many steps are longer than a clip on purpose: events must not be lost or
 * doubled when no frame lands on their time.
 */
#include "Engine/Anim/Animator.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Fakes/ColorTargets.h"
#include "Support/EngineTest.h"

#include <string>
#include <vector>

using namespace Engine;
using TestFakes::FakeGroup;
using TestFakes::FakeSprite;
using TestFakes::MessageLog;

namespace {

// A dialog: its enter state plays when it is activated; the trigger "AnimExit" leads to the exit state,
// whose final event hides the object.
std::shared_ptr<AnimatorController> DialogController() {
    auto enter = AnimationClip::Create("DlgEnter", 0.2f);
    enter->Scale({{0, {0.5f, 0.5f, 1}}, {0.2f, {1, 1, 1}}}).Event(0.2f, "OnAnimEnter", 1);
    // Created without a length; its last key and its event both stand at 0.25 s.
    auto exit = AnimationClip::Create("DlgExit");
    exit->Scale({{0, {1, 1, 1}}, {0.25f, {0.8f, 0.8f, 1}}}).Event(0.25f, "Hide", 1);
    auto c = AnimatorController::Create("Dialog");
    // The transition names no source state, yet the trigger takes the animator out of
    // DlgNormalEnter.
    c->State("DlgNormalEnter", enter).State("DlgNormalExit", exit).Transition("", "AnimExit", "DlgNormalExit");
    return c;
}

class AnimatorTest : public TestSupport::EngineTest {
protected:
    // Each call points m_Log and m_Anim at the new object. The log is added before the controller
    // is set, so it is in place when the default state is entered.
    SceneObject* MakeDialog(std::shared_ptr<const AnimatorController> controller = DialogController()) {
        auto* o = SceneObject::Create("dialog");
        m_Log = o->AddComponent<MessageLog>();
        m_Anim = o->AddComponent<Animator>();
        m_Anim->SetController(std::move(controller));
        return o;
    }
    MessageLog* m_Log = nullptr;
    Animator* m_Anim = nullptr;
};

TEST_F(AnimatorTest, ExitEventHidesTheDialogOnceEvenOnALongFrame) {
    SceneObject* dlg = MakeDialog();
    EXPECT_EQ(m_Anim->CurrentState(), "DlgNormalEnter");
    // These three frames must stay under 0.2 s in total, or the enter clip would reach its event
    // and the zero count below would fail.
    StepFrames(3);
    m_Anim->SetTrigger("AnimExit");
    Step(1.f / 3.f); // longer than the whole exit clip
    EXPECT_FALSE(dlg->ActiveSelf());
    EXPECT_EQ(m_Log->Count("Hide"), 1u);
    EXPECT_EQ(m_Log->Count("OnAnimEnter"), 0u) << "the enter clip was left before its end";
    StepFrames(20, 1.f / 3.f);
    EXPECT_EQ(m_Log->Count("Hide"), 1u);

    // Shown again: the enter state from its start, the old trigger forgotten.
    dlg->SetActive(true);
    EXPECT_EQ(m_Anim->CurrentState(), "DlgNormalEnter");
    // Runs past the 0.2 s of the enter clip; a state that does not loop holds its end and sends
    // its last event only once.
    StepFrames(30);
    EXPECT_EQ(m_Log->Count("OnAnimEnter"), 1u);
    EXPECT_TRUE(dlg->ActiveSelf());
    // The exit clip had shrunk the dialog towards 0.8; the last key of the enter clip brings it
    // back to full size.
    EXPECT_EQ(dlg->GetTransform()->LocalScale(), (Vector3{1, 1, 1}));
}

TEST_F(AnimatorTest, NoEventsWhileInactiveOrDisabledAndTriggersOnInactiveObjectsAreIgnored) {
    SceneObject* dlg = MakeDialog();
    Step();
    m_Anim->SetTrigger("AnimExit");
    // Stops 0.1 s into the exit clip, short of Hide at 0.25 s.
    Step(0.1f);
    dlg->SetActive(false);
    // 2.5 s pass, ten times the exit clip, and the pending Hide is dropped rather than sent late.
    StepFrames(10, 0.25f);
    EXPECT_TRUE(m_Log->Calls.empty());

    m_Anim->SetTrigger("AnimExit"); // inactive: ignored
    dlg->SetActive(true);
    m_Anim->SetEnabled(false);
    StepFrames(10, 0.25f);
    EXPECT_TRUE(m_Log->Calls.empty()) << "a disabled animator runs nothing";
    m_Anim->SetEnabled(true);
    StepFrames(10, 0.25f);
    // Had the trigger set while inactive been kept, the animator would now be in DlgNormalExit and
    // Hide would have been logged.
    EXPECT_EQ(m_Anim->CurrentState(), "DlgNormalEnter");
    EXPECT_EQ(m_Log->Count("OnAnimEnter"), 1u);
    EXPECT_EQ(m_Log->Count("Hide"), 0u);
}

TEST_F(AnimatorTest, TriggerByNameOrHashLeadsToTheExitState) {
    for (bool byHash : {false, true}) {
        SCOPED_TRACE(byHash ? "hash" : "name");
        SceneObject* dlg = MakeDialog();
        Step();
        if (byHash)
            m_Anim->SetTrigger(Animator::StringToHash("AnimExit"));
        else
            m_Anim->SetTrigger("AnimExit");
        // An unknown trigger must neither fail nor disturb the valid one set just before.
        m_Anim->SetTrigger("NoSuchTrigger");
        Step(0.1f);
        EXPECT_EQ(m_Anim->CurrentState(), "DlgNormalExit");
        // The whole step counts towards the new state: after 0.1 of 0.25 s the scale has gone 40%
        // of the way from 1 to 0.8, which is 0.92.
        EXPECT_NEAR(dlg->GetTransform()->LocalScale().x, 1 - 0.2f * 0.1f / 0.25f, 1e-5) << "the exit clip plays from 0";
        EXPECT_FALSE(m_Anim->IsTriggerSet(Animator::StringToHash("AnimExit"))) << "the transition used the trigger";
        Destroy(dlg);
        // A step of no length lets the Destroy take effect before the next round without advancing
        // any animation.
        Step(0);
    }
}

TEST_F(AnimatorTest, LoopingClipFiresEachEventOncePerPassInTimeOrder) {
    auto clip = AnimationClip::Create("Blink", 0.1f);
    // Added in the wrong order on purpose: Begin at 0 must still come before Mid.
    clip->Event(0.05f, "Mid").Event(0, "Begin");
    auto c = AnimatorController::Create("Blink");
    c->State("Blink", clip, true);
    MakeDialog(c);
    Step(0.25f); // 0 .. 0.25: passes starting at 0, 0.1 and 0.2
    std::vector<std::string> order;
    for (auto& e : m_Log->Calls) order.push_back(e.Method);
    EXPECT_EQ(order, (std::vector<std::string>{"Begin", "Mid", "Begin", "Mid", "Begin", "Mid"}));
    // Two full passes use 0.2 s and leave 0.05 in the third. That is exactly the time of Mid, so
    // an event at the very end of a step still fires.
    EXPECT_NEAR(m_Anim->StateTime(), 0.05f, 1e-5);
}

TEST_F(AnimatorTest, StatesChainPlayByNameAndAnimateTracks) {
    auto appear = AnimationClip::Create("Appear", 0.5f);
    appear->Position({{0, {0, 0, 0}}, {0.5f, {0, 2, 0}}})
        .Rotation({{0, 0}, {0.5f, 90}})
        .Event(0, "OnAnimGenBegin")
        .Event(0.5f, "OnAnimGenOver");
    auto wait = AnimationClip::Create("Wait", 1);
    // The last argument names the child that a track drives, so it must match the object created
    // as "Icon" below. GroupAlpha has no name and acts on the animated object itself.
    wait->Tint({{0, Color{1, 0, 0, 1}}, {1, Color{0, 0, 1, 1}}}, "Icon")
        .Alpha({{0, 1}, {1, 0}}, "Icon")
        .GroupAlpha({{0, 0}, {1, 1}});
    auto c = AnimatorController::Create("Item");
    // Appear does not loop and names Wait as its follower, so no trigger is needed between the
    // two.
    c->State("Appear", appear, false, "Wait").State("Wait", wait, true);

    SceneObject* item = SceneObject::Create("item");
    auto* group = item->AddComponent<FakeGroup>();
    auto* icon = SceneObject::Create("Icon", item)->AddComponent<FakeSprite>();
    auto* log = item->AddComponent<MessageLog>();
    auto* anim = item->AddComponent<Animator>();
    anim->SetController(c);

    Step(0.25f);
    // Half of the 0.5 s clip: y is halfway to 2 and the rotation halfway to 90 degrees.
    EXPECT_EQ(item->GetTransform()->LocalPosition(), (Vector3{0, 1, 0}));
    EXPECT_FLOAT_EQ(item->GetTransform()->LocalRotationZ(), 45.f);
    Step(0.3f); // over the end of Appear: 0.05 s into Wait
    EXPECT_EQ(anim->CurrentState(), "Wait");
    EXPECT_EQ(log->Count("OnAnimGenBegin"), 1u);
    EXPECT_EQ(log->Count("OnAnimGenOver"), 1u);
    // The time left over is carried into Wait: 0.25 + 0.3 - 0.5 = 0.05 s, so red has dropped from
    // 1 to 0.95. Both colour keys have alpha 1, so an alpha of 0.95 can only come from the alpha
    // track.
    EXPECT_NEAR(icon->Tint.r, 0.95f, 1e-5);
    EXPECT_NEAR(icon->Tint.a, 0.95f, 1e-5) << "the alpha track runs after the colour track";
    EXPECT_NEAR(group->Value, 0.05f, 1e-5);

    anim->Play("Appear");
    EXPECT_EQ(anim->StateTime(), 0.f);
    Step(0.1f);
    // 0.1 of 0.5 s is a fifth of the way to y = 2.
    EXPECT_NEAR(item->GetTransform()->LocalPosition().y, 0.4f, 1e-5);
    EXPECT_EQ(log->Count("OnAnimGenBegin"), 2u) << "playing a state from its start fires its first event again";

    // An unknown state is logged as an error and leaves the current one playing.
    anim->Play("Nowhere");
    EXPECT_TRUE(Log::CapturedError("no state Nowhere"));
    EXPECT_EQ(anim->CurrentState(), "Appear");
}

TEST_F(AnimatorTest, ReplacingTheControllerEntersItsDefaultState) {
    MakeDialog();
    // No step follows, so the trigger is still waiting when the controller is replaced.
    m_Anim->SetTrigger("AnimExit");
    auto zoom = AnimationClip::Create("Zoom", 0.3f);
    zoom->Scale({{0, {1, 1, 1}}, {0.3f, {2, 2, 2}}}).Event(0.3f, "Zoomed");
    auto c = AnimatorController::Create("Zoom");
    // Uses the same trigger and exit state names as the dialog, so that a trigger carried over
    // would visibly lead away from Zoom.
    c->State("Zoom", zoom).State("DlgNormalExit", zoom).Transition("", "AnimExit", "DlgNormalExit");
    m_Anim->SetController(c);
    EXPECT_EQ(m_Anim->CurrentState(), "Zoom");
    StepFrames(30);
    EXPECT_EQ(m_Anim->CurrentState(), "Zoom") << "the old controller's trigger is gone";
    EXPECT_EQ(m_Log->Count("Zoomed"), 1u);
}

TEST_F(AnimatorTest, AnEventThatChangesTheStateStopsTheRestOfThePass) {
    // An event receiver that restarts the animation, the way a game handler might.
    struct Restarter : Behaviour {
        int Calls = 0;
        bool OnMessage(std::string_view method, const MessageArg&) override {
            if (method != "First") return false;
            // Switches state in the middle of the event pass, on the first call only.
            if (++Calls == 1) GetComponent<Animator>()->Play("Other");
            return true;
        }
    };
    auto clip = AnimationClip::Create("Two", 0.2f);
    // Both events share one time, so just the order of adding separates them, and the single 0.25
    // s step covers both.
    clip->Event(0.1f, "First").Event(0.1f, "Second");
    auto other = AnimationClip::Create("Other", 1);
    auto c = AnimatorController::Create("c");
    c->State("Two", clip).State("Other", other);
    auto* o = SceneObject::Create("o");
    auto* r = o->AddComponent<Restarter>();
    auto* log = o->AddComponent<MessageLog>();
    o->AddComponent<Animator>()->SetController(c);
    Step(0.25f);
    EXPECT_EQ(r->Calls, 1);
    // Second is dropped for good: it belongs to the state that First has just left.
    EXPECT_EQ(log->Count("Second"), 0u);
}

TEST_F(AnimatorTest, EventWithoutReceiverIsReportedOnce) {
    auto clip = AnimationClip::Create("Loop", 0.1f);
    clip->Event(0.05f, "Nobody");
    auto c = AnimatorController::Create("c");
    c->State("Loop", clip, true);
    SceneObject::Create("o")->AddComponent<Animator>()->SetController(c);
    // In 0.75 s the loop passes the event at least seven times, but the missing receiver is logged
    // once.
    StepFrames(3, 0.25f);
    EXPECT_EQ(Log::CapturedCount("Nobody"), 1u);
}

} // namespace
