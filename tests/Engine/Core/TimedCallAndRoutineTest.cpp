/*
 * Drives delayed calls and coroutine routines through simulated frames and checks when they run,
 * what cancels them and when a routine's frame is freed. A test makes a host component, registers
 * work that is tied to it, then moves time on with Step, StepFrames or StepSeconds and reads the
 * locals the callbacks wrote to. Because callbacks and most routine bodies capture those locals by
 * reference, the lambdas stay named and the locals stay in scope for as long as the loop may still
 * resume them.
 */
#include "Engine/Core/AsyncOperation.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Time.h"
#include "Support/EngineTest.h"

#include <memory>

using namespace Engine;

namespace {

struct Host : Behaviour {};

// Counts its own destruction: a routine frame that holds one shows the frame was destroyed.
struct FrameProbe {
    // Shared with the test, which reads it after the frame is gone. A copy of a probe would add
    // its own destruction, so a routine should build exactly one, in place.
    std::shared_ptr<int> Count;
    ~FrameProbe() {
        if (Count) ++*Count;
    }
};

class TimedCallAndRoutineTest : public TestSupport::EngineTest {
protected:
    Host* MakeHost() { return SceneObject::Create("host")->AddComponent<Host>(); }
};

TEST_F(TimedCallAndRoutineTest, TimedCallsNeverRunInTheFrameTheyWereAsked) {
    Host* h = MakeHost();
    std::vector<std::string> order;
    Loop::Get().After(h, 0, [&] { order.push_back("zero"); });
    // Asked second but due earlier: the expected order follows the due time, -1 before 0, not the
    // order of the two requests.
    Loop::Get().After(h, -1, [&] { order.push_back("negative"); });
    EXPECT_TRUE(order.empty());
    Step();
    EXPECT_EQ(order, (std::vector<std::string>{"negative", "zero"}));
}

TEST_F(TimedCallAndRoutineTest, GameTimeStopsWithTimeScaleZeroUnscaledDoesNot) {
    Host* h = MakeHost();
    int game = 0, unscaled = 0;
    Loop::Get().After(h, 0.5f, [&] { ++game; });
    Loop::TimedCallOptions opt;
    opt.Unscaled = true;
    Loop::Get().After(h, 0.5f, [&] { ++unscaled; }, opt);
    // One real second passes at scale 0, so only the unscaled 0.5 s delay runs out. The game call
    // keeps its full delay and needs the 0.6 s stepped after the scale is back to 1.
    Time::SetTimeScale(0);
    StepSeconds(1.f);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(unscaled, 1);
    Time::SetTimeScale(1);
    StepSeconds(0.6f);
    EXPECT_EQ(game, 1);
}

TEST_F(TimedCallAndRoutineTest, TimedCallsAreDroppedWithTheirOwner) {
    Host* a = MakeHost();
    Host* b = MakeHost();
    int ran = 0;
    Loop::Get().After(a, 0.1f, [&] { ++ran; });
    Loop::Get().After(b, 0.1f, [&] { ++ran; });
    a->GetObject()->SetActive(false);
    a->GetObject()->SetActive(true); // deactivation alone cancels
    // Here the owner dies with its call pending. The 0.5 s step goes well past both 0.1 s delays,
    // so a surviving call would show in ran.
    Destroy(b->GetObject());
    StepSeconds(0.5f);
    EXPECT_EQ(ran, 0);
}

TEST_F(TimedCallAndRoutineTest, InvokeByNameIsCancelledOnDisable) {
    Host* h = MakeHost();
    int ran = 0;
    h->Invoke("tick", 0.2f, [&] { ++ran; });
    EXPECT_TRUE(h->IsInvoking("tick"));
    h->CancelInvoke("tick");
    EXPECT_FALSE(h->IsInvoking("tick"));
    h->Invoke("tick", 0.2f, [&] { ++ran; });
    // Disabling drops the pending call and enabling does not bring it back. The final count of 1
    // comes from the third Invoke alone, though all three delays would have ended within the 0.3 s
    // step.
    h->SetEnabled(false);
    EXPECT_FALSE(h->IsInvoking("tick"));
    h->SetEnabled(true);
    h->Invoke("tick", 0.2f, [&] { ++ran; });
    StepSeconds(0.3f);
    EXPECT_EQ(ran, 1);
}

TEST_F(TimedCallAndRoutineTest, RoutineRunsAtOnceUpToItsFirstWaitThenByTheWait) {
    Host* h = MakeHost();
    std::vector<std::string> log;
    auto body = [&]() -> Routine {
        log.push_back("start");
        co_await NextFrame{};
        log.push_back("next");
        co_await WaitSeconds(0.5f);
        log.push_back("half");
        // The log holds three entries here, so the condition stays false and the routine is still
        // waiting when the test ends.
        co_await WaitUntil([&] { return log.size() > 100; });
        log.push_back("never");
    };
    h->StartRoutine(body());
    EXPECT_EQ(log, (std::vector<std::string>{"start"}));
    Step();
    EXPECT_EQ(log.size(), 2u);
    // 0.45 s is short of the 0.5 s wait; the next 0.1 s brings the total to 0.55 s and passes it.
    StepSeconds(0.45f);
    EXPECT_EQ(log.size(), 2u);
    StepSeconds(0.1f);
    EXPECT_EQ(log.back(), "half");
}

// The condition lives in the routine's frame: stopping the routine, or destroying its owner, from
// inside the condition must not free the condition while it runs.
TEST_F(TimedCallAndRoutineTest, AWaitConditionMayStopItsOwnRoutine) {
    for (bool destroyOwner : {false, true}) {
        Host* h = MakeHost();
        RoutineHandle handle;
        int checks = 0;
        bool after = false;
        auto body = [&]() -> Routine {
            co_await WaitUntil([&] {
                ++checks;
                if (destroyOwner)
                    DestroyImmediate(h->GetObject());
                else
                    h->StopRoutine(handle);
                // True would normally let the routine go on. It has just been stopped or lost its
                // owner, so the answer must be ignored: after stays false and the condition is not
                // asked again.
                return true;
            });
            after = true;
        };
        // The handle is filled in only once StartRoutine has returned, so the StopRoutine branch
        // relies on the condition first being asked later, from a frame step.
        handle = h->StartRoutine(body());
        StepFrames(3);
        EXPECT_EQ(checks, 1) << destroyOwner;
        EXPECT_FALSE(after) << destroyOwner;
    }
}

TEST_F(TimedCallAndRoutineTest, RealtimeWaitRunsWhileTimeScaleIsZero) {
    Host* h = MakeHost();
    bool game = false, real = false;
    // Coroutine lambdas must outlive their routines: keep them named.
    auto gameWait = [&]() -> Routine {
        co_await WaitSeconds(0.2f);
        game = true;
    };
    auto realWait = [&]() -> Routine {
        co_await WaitRealtime(0.2f);
        real = true;
    };
    h->StartRoutine(gameWait());
    h->StartRoutine(realWait());
    Time::SetTimeScale(0);
    StepSeconds(0.5f);
    EXPECT_FALSE(game);
    EXPECT_TRUE(real);
}

TEST_F(TimedCallAndRoutineTest, StoppingOrDeactivatingDestroysTheRoutineFrame) {
    auto destroyed = std::make_shared<int>(0);
    Host* h = MakeHost();
    // Taken by value, the counter is copied into the coroutine frame, so this body needs no
    // captures. The loop never ends, which leaves destruction of the frame as the only way the
    // probe can die.
    auto body = [](std::shared_ptr<int> count) -> Routine {
        FrameProbe probe{count};
        for (;;) co_await NextFrame{};
    };
    RoutineHandle r = h->StartRoutine(body(destroyed));
    h->StartRoutine(body(destroyed));
    Step();
    // Stopping frees the frame at once: the count is checked with no step between. Deactivation
    // and destruction of the owner are checked only after stepping.
    h->StopRoutine(r);
    EXPECT_EQ(*destroyed, 1);
    h->GetObject()->SetActive(false);
    Step();
    EXPECT_EQ(*destroyed, 2);
    h->GetObject()->SetActive(true);
    // A disabled (not deactivated) component keeps its routines.
    h->StartRoutine(body(destroyed));
    h->SetEnabled(false);
    Step();
    EXPECT_EQ(*destroyed, 2);
    Destroy(h->GetObject());
    Step();
    Step();
    EXPECT_EQ(*destroyed, 3);
}

TEST_F(TimedCallAndRoutineTest, ChildRoutineAndAsyncOperation) {
    Host* h = MakeHost();
    auto op = std::make_shared<AsyncOperation>();
    std::vector<std::string> log;
    auto child = [&]() -> Routine {
        log.push_back("child");
        co_await NextFrame{};
        log.push_back("child done");
    };
    auto parent = [&]() -> Routine {
        // The parent stays suspended until the child has finished, its NextFrame wait included.
        // Three frames are enough for that and leave the parent waiting on op, which nothing has
        // completed yet.
        co_await child();
        log.push_back("parent after child");
        co_await WaitAsync(op);
        log.push_back("parent after op");
    };
    h->StartRoutine(parent());
    StepFrames(3);
    EXPECT_EQ(log, (std::vector<std::string>{"child", "child done", "parent after child"}));
    op->Complete();
    Step();
    EXPECT_EQ(log.back(), "parent after op");
}

TEST_F(TimedCallAndRoutineTest, ExceptionInRoutineIsLoggedAndEndsIt) {
    Host* h = MakeHost();
    int after = 0;
    auto failing = [&]() -> Routine {
        // Waiting first makes the throw happen when the loop resumes the routine, not inside
        // StartRoutine, so it is the loop that must survive it.
        co_await NextFrame{};
        throw std::runtime_error("routine failed");
        ++after;
    };
    h->StartRoutine(failing());
    StepFrames(2);
    EXPECT_EQ(after, 0);
    EXPECT_TRUE(Log::CapturedError("routine failed"));
}

TEST_F(TimedCallAndRoutineTest, RoutineOnInactiveObjectIsRefused) {
    Host* h = MakeHost();
    h->GetObject()->SetActive(false);
    bool ran = false;
    auto body = [&]() -> Routine {
        ran = true;
        co_return;
    };
    // Calling body() only creates the routine. With ran still false, the refusal comes before any
    // of the body runs, even the part ahead of a first wait.
    RoutineHandle r = h->StartRoutine(body());
    EXPECT_FALSE(r);
    EXPECT_FALSE(ran);
}

} // namespace
