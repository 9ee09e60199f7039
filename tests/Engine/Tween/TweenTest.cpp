/*
 * Drives tweens and sequences with chosen time steps and compares values and callback order with
 * fixed expectations. A tween is made by a Tweens call, set up by chained setters and moved on as
 * the test steps frames; it keeps running when the returned handle is dropped. Appended tweens
 * belong to their sequence and are counted, killed and completed with it. Callbacks capture locals
 * by reference, so they must not run after those locals are gone.
 */
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/Fakes/ColorTargets.h"
#include "Engine/Tween/PathTween.h"
#include "Engine/Tween/Tweens.h"
#include "Support/EngineTest.h"

#include <string>
#include <vector>

using namespace Engine;
using TestFakes::FakeFill;
using TestFakes::FakeGroup;
using TestFakes::FakeSprite;

namespace {

class TweenTest : public TestSupport::EngineTest {
protected:
    Transform* MakeObject(const char* name = "obj") { return SceneObject::Create(name)->GetTransform(); }
};

struct CurveCase {
    const char* Name;
    EaseFn Curve;
    float Delay;
    int Loops;
    LoopType Type;
    std::vector<float> Expected; // local x after each 0.25 s step of a 0 -> 10 move over 1 s
};

// Steps of 0.25 are exact in binary, so four of them land right on the loop boundary. There a
// restarting loop already shows the next start: 0 at 1 s, but 10 at 2 s, where no loop follows.
// Yoyo runs the eased curve backwards, so out-quad gives 9.375 at 1.25 s and not 10 - 4.375 =
// 5.625. Incremental starts each loop where the last one ended, hence 12.5.
TEST_F(TweenTest, ValuesAtExactEasedTimes) {
    const std::vector<CurveCase> cases = {
        {"linear", Ease::Linear, 0, 1, LoopType::Restart, {2.5f, 5, 7.5f, 10, 10}},
        {"default out-quad", nullptr, 0, 1, LoopType::Restart, {4.375f, 7.5f, 9.375f, 10, 10}},
        {"out-back overshoots", Ease::OutBack, 0, 1, LoopType::Restart, {8.1741f, 10.8770f, 10.6414f, 10}},
        {"in-back anticipates", Ease::InBack, 0, 1, LoopType::Restart, {-0.6414f, -0.8770f, 1.8259f, 10}},
        {"delay", Ease::Linear, 0.5f, 1, LoopType::Restart, {0, 0, 2.5f, 5, 7.5f, 10}},
        {"yoyo twice", Ease::Linear, 0, 2, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 0}},
        {"yoyo mirrors the ease", nullptr, 0, 2, LoopType::Yoyo, {4.375f, 7.5f, 9.375f, 10, 9.375f, 7.5f, 4.375f, 0}},
        {"restart twice", Ease::Linear, 0, 2, LoopType::Restart, {2.5f, 5, 7.5f, 0, 2.5f, 5, 7.5f, 10, 10}},
        {"incremental", Ease::Linear, 0, 3, LoopType::Incremental, {2.5f, 5, 7.5f, 10, 12.5f, 15, 17.5f, 20, 22.5f, 25, 27.5f, 30, 30}},
        {"yoyo without end", Ease::Linear, 0, -1, LoopType::Yoyo, {2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0, 2.5f, 5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Transform* t = MakeObject();
        int completed = 0;
        Tween tw = Tweens::LocalMoveX(t, 10, 1).SetDelay(c.Delay).SetLoops(c.Loops, c.Type).OnComplete([&] { ++completed; });
        // A null curve leaves the default ease in place: 1 - 0.75 * 0.75 = 0.4375 after a quarter
        // of the time.
        if (c.Curve) tw.SetEase(c.Curve);
        for (size_t i = 0; i < c.Expected.size(); ++i) {
            Step(0.25f);
            EXPECT_NEAR(t->LocalPosition().x, c.Expected[i], 1e-3) << "after step " << i + 1;
        }
        EXPECT_EQ(completed, c.Loops < 0 ? 0 : 1);
        EXPECT_EQ(tw.IsActive(), c.Loops < 0);
        // The endless case is still running, and its callback refers to a local of this round.
        Tweens::KillAll();
        Destroy(t->GetObject());
        // Destruction happens at the end of a frame; a step of zero provides one without moving
        // time.
        Step(0);
    }
}

struct RotationCase {
    const char* Name;
    float Start;
    float End;
    RotateMode Mode;
    bool Relative;
    float Half; // rotation after 0.5 of 1 s, linear
    float Last;
};

// Shortest picks the smaller turn: 350 to 10 is +20, so 360 half way, and 10 to 300 is -70, so
// -25. At the end the angle reads as the target, not as 370 or -60. Full brings the start into
// 0..360 but keeps the target: -20 becomes 340, and half of the -700 down to -360 gives -10. A
// relative end is added to the start, 30 - 20 = 10.
TEST_F(TweenTest, RotationTakesTheWayAskedFor) {
    const std::vector<RotationCase> cases = {
        {"shortest way across 0", 350, 10, RotateMode::Shortest, false, 360, 10},
        {"shortest way backwards", 10, 300, RotateMode::Shortest, false, -25, 300},
        {"full turns from the start brought into 0..360", -20, -360, RotateMode::Full, false, -10, -360},
        {"relative", 30, -20, RotateMode::Full, true, 20, 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        Transform* t = MakeObject();
        t->SetLocalRotationZ(c.Start);
        Tweens::LocalRotateZ(t, c.End, 1, c.Mode).SetEase(Ease::Linear).SetRelative(c.Relative);
        Step(0.25f);
        Step(0.25f);
        EXPECT_NEAR(t->LocalRotationZ(), c.Half, 1e-3);
        Step(0.25f);
        Step(0.25f);
        EXPECT_NEAR(t->LocalRotationZ(), c.Last, 1e-3);
    }
}

TEST_F(TweenTest, IncrementalRelativeSpinAddsUp) {
    Transform* wheel = MakeObject("wheel");
    Tweens::LocalRotateZ(wheel, -20, 0.75f, RotateMode::Full).SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
    // Nine steps make 2.25 s, three loops of 0.75 s at -20 each. The angle is not wrapped, so it
    // reads -60 and not 300.
    for (int i = 0; i < 9; ++i) Step(0.25f); // three loops
    EXPECT_NEAR(wheel->LocalRotationZ(), -60, 1e-3);
}

TEST_F(TweenTest, TargetsThroughColourAlphaAndFillInterfaces) {
    auto* obj = SceneObject::Create("ui");
    auto* sprite = obj->AddComponent<FakeSprite>();
    auto* group = obj->AddComponent<FakeGroup>();
    auto* fill = obj->AddComponent<FakeFill>();
    auto* other = SceneObject::Create("tinted")->AddComponent<FakeSprite>();
    sprite->Tint = {0.2f, 0.4f, 0.6f, 1};
    Tweens::Fade(static_cast<IColored*>(sprite), 0, 1).SetEase(Ease::Linear);
    Tweens::Fade(static_cast<IAlphaGroup*>(group), 0.5f, 1).SetEase(Ease::Linear);
    Tweens::Fill(fill, 1, 1).SetEase(Ease::Linear);
    Tweens::ColorTo(other, Color{0, 0, 0, 0}, 1).SetEase(Ease::Linear);
    Step(0.25f);
    Step(0.25f);
    EXPECT_NEAR(sprite->Tint.a, 0.5f, 1e-5);
    EXPECT_FLOAT_EQ(sprite->Tint.g, 0.4f) << "a fade leaves the colour channels alone";
    EXPECT_NEAR(group->Value, 0.75f, 1e-5);
    EXPECT_NEAR(fill->Amount, 0.5f, 1e-5);
    EXPECT_NEAR(other->Tint.r, 0.5f, 1e-5);
    EXPECT_NEAR(other->Tint.a, 0.5f, 1e-5);
    // Matching is by component, not by object: the group and fill tweens on the same object are
    // not counted.
    EXPECT_EQ(Tweens::Kill(sprite), 1) << "the component is the target of its fade";
}

TEST_F(TweenTest, PathRunsThroughThePointsAtEvenSpeed) {
    Transform* t = MakeObject();
    auto samples = PathTween::Sample({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 10);
    EXPECT_EQ(samples.size(), 21u) << "ten samples per segment and the start";
    EXPECT_EQ(samples[10], (Vector3{1, 1, 0})) << "the curve passes through every point";

    // The start is not in the list: the path begins at the object's position, here the origin.
    Tweens::Path(t, {{1, 1, 0}, {2, 0, 0}}, 1).SetEase(Ease::Linear);
    Step(0.25f);
    Step(0.25f);
    EXPECT_NEAR(t->Position().x, 1, 1e-3) << "half the time is half the length of a symmetric path";
    EXPECT_NEAR(t->Position().y, 1, 1e-3);
    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(t->Position(), (Vector3{2, 0, 0}));
}

// Timeline: x from 0 to 0.5 s, callback A at 0.5, a pause until 1.0, then y and scale together
// until 1.5, where B runs. The second step goes from 0.3 to 0.6 and so passes the end of x and A
// in one go.
TEST_F(TweenTest, SequenceRunsIntervalsAndCallbacksInOrderWithLeftoverTime) {
    Transform* t = MakeObject();
    std::vector<std::string> order;
    float xAtCallback = -1;
    Sequence seq = Sequence::Create();
    seq.Append(Tweens::LocalMoveX(t, 1, 0.5f).SetEase(Ease::Linear).OnComplete([&] { order.push_back("x done"); }))
        .AppendCallback([&] {
            order.push_back("A");
            xAtCallback = t->LocalPosition().x;
            // The next tween reads its start value only when it starts.
            t->SetLocalPosition({t->LocalPosition().x, 5, 0});
        })
        .AppendInterval(0.5f)
        .Append(Tweens::LocalMoveY(t, 1, 0.5f).SetEase(Ease::Linear))
        .Join(Tweens::Scale(t, 2, 0.5f).SetEase(Ease::Linear))
        .AppendCallback([&] { order.push_back("B"); })
        .OnComplete([&] { order.push_back("done"); });
    EXPECT_NEAR(seq.Duration(), 1.5f, 1e-6);

    Step(0.3f);
    EXPECT_NEAR(t->LocalPosition().x, 0.6f, 1e-5);
    Step(0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"x done", "A"}));
    EXPECT_FLOAT_EQ(xAtCallback, 1.f) << "the tween before the callback has ended";
    EXPECT_FLOAT_EQ(t->LocalPosition().y, 5.f) << "inside the interval";
    Step(0.3f);
    Step(0.3f); // 1.2 s: 0.2 s into the last tweens
    // A set y to 5, and the move takes that as its start: 5 - 4 * 0.4 = 3.4. A start read when
    // appending would give 0.4.
    EXPECT_NEAR(t->LocalPosition().y, 5 + (1 - 5) * 0.4f, 1e-4);
    EXPECT_NEAR(t->LocalScale().x, 1.4f, 1e-4) << "a joined tween runs alongside";
    Step(0.3f);
    EXPECT_EQ(order, (std::vector<std::string>{"x done", "A", "B", "done"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

// A loop lasts 0.1 s, so both fit into the step of 0.25. Within a loop the entries fall at 0,
// 0.02, 0.05, 0.05 and 0.1; at equal times a tween's completion comes before the callback appended
// after it. InsertCallback places by absolute time and leaves the end of the sequence where it
// was.
TEST_F(TweenTest, OneLongStepRunsEverythingItPassesInTimeOrder) {
    std::vector<std::string> order;
    Sequence s = Sequence::Create();
    s.AppendCallback([&] { order.push_back("1"); })
        .Append(Tweens::Value(0, 1, 0.05f, [](float) {}).OnComplete([&] { order.push_back("2"); }))
        .AppendCallback([&] { order.push_back("3"); })
        .AppendInterval(0.05f)
        .InsertCallback(0.02f, [&] { order.push_back("inserted"); })
        .AppendCallback([&] { order.push_back("4"); })
        .SetLoops(2)
        .OnComplete([&] { order.push_back("end"); });
    EXPECT_TRUE(order.empty()) << "nothing runs before the next tween step";
    Step(0.25f);
    EXPECT_EQ(order, (std::vector<std::string>{"1", "inserted", "2", "3", "4", "1", "inserted", "2", "3", "4", "end"}));
}

// If the new tween also ran in the step that made it, x would be 0.5 after the first step and 1
// after the second.
TEST_F(TweenTest, TweenMadeByACallbackWaitsForTheNextStep) {
    Transform* t = MakeObject();
    Sequence::Create().AppendCallback([&] { Tweens::LocalMoveX(t, 1, 0.1f).SetEase(Ease::Linear); });
    Step(0.05f);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.f);
    Step(0.05f);
    EXPECT_NEAR(t->LocalPosition().x, 0.5f, 1e-5);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
    for (bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "completing" : "not completing");
        Transform* t = MakeObject();
        t->SetLocalPosition({0, 0, 0});
        std::vector<std::string> order;
        Sequence::Create()
            .Append(Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear))
            .AppendCallback([&] { order.push_back("c1"); })
            .Append(Tweens::LocalMoveY(t, 5, 1).SetEase(Ease::Linear).OnComplete([&] { order.push_back("y"); }))
            .AppendCallback([&] { order.push_back("c2"); })
            .SetId(7)
            .OnComplete([&] { order.push_back("done"); });
        Tween other = Tweens::Scale(t, 3, 1).SetId(8);
        Step(0.25f);
        Step(0.25f);
        // The sequence counts as one, without its appended tweens. At 0.5 s x is at 5 and no
        // callback is due yet.
        EXPECT_EQ(Tweens::KillById(7, complete), 1);
        if (complete) {
            // Completing jumps to the end values but still runs the skipped callbacks, in timeline
            // order.
            EXPECT_EQ(t->LocalPosition(), (Vector3{10, 5, 0}));
            EXPECT_EQ(order, (std::vector<std::string>{"c1", "y", "c2", "done"}));
        } else {
            EXPECT_NEAR(t->LocalPosition().x, 5, 1e-4);
            EXPECT_TRUE(order.empty());
        }
        Vector3 after = t->LocalPosition();
        StepFrames(10, 0.25f);
        EXPECT_EQ(t->LocalPosition(), after) << "a killed sequence stays where it was left";
        EXPECT_EQ(order.size(), complete ? 4u : 0u) << "and runs nothing more";
        EXPECT_FLOAT_EQ(t->LocalScale().x, 3.f) << "a tween with another id runs on";
        Destroy(t->GetObject());
        Step(0);
    }
}

// At 1.25 s the yoyo is in its second loop, at 7.5 and heading for 0. With no last loop to jump
// to, completion uses the end of the current one, which is 0 and not 10.
TEST_F(TweenTest, CompletingAnEndlessLoopStopsAtTheEndOfItsLoop) {
    Transform* t = MakeObject();
    int done = 0;
    Tweens::LocalMoveX(t, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] { ++done; });
    StepFrames(5, 0.25f); // 1.25 s: on the way back
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_FLOAT_EQ(t->LocalPosition().x, 0.f);
    EXPECT_EQ(done, 1);
}

// The kill arrives while the sequence is running a callback. It has to skip the 5 s pause and run
// what is left, without repeating "first" or telling completion twice.
TEST_F(TweenTest, CompletionAskedForByItsOwnCallbackRunsTheRestOnce) {
    std::vector<std::string> order;
    Sequence::Create()
        .AppendCallback([&] {
            order.push_back("first");
            Tweens::KillById(3, true);
        })
        .AppendInterval(5)
        .AppendCallback([&] { order.push_back("second"); })
        .SetId(3)
        .OnComplete([&] { order.push_back("done"); });
    Step(0.1f);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "done"}));
    Step(0.1f);
    EXPECT_EQ(order.size(), 3u);
}

TEST_F(TweenTest, CompletionCallbackMayReplaceItself) {
    std::vector<std::string> order;
    Tween t = Tweens::Value(0, 1, 0.1f, nullptr);
    const std::string tag = "the first completion, told after it let itself go";
    // Clearing the callback from inside must not destroy the closure that is running, because tag
    // lives in it and is read afterwards. The text is too long for the inline buffer of common
    // string implementations, so it sits on the heap.
    t.OnComplete([&order, &t, tag] {
        t.OnComplete(nullptr);
        order.push_back(tag);
    });
    Step(0.2f);
    EXPECT_EQ(order, (std::vector<std::string>{tag}));
}

TEST_F(TweenTest, KillByTargetReachesSequencesThatMoveIt) {
    Transform* a = MakeObject("a");
    Transform* b = MakeObject("b");
    Sequence::Create().Append(Tweens::LocalMoveX(a, 1, 1)).Append(Tweens::LocalMoveX(b, 1, 1));
    Tween onB = Tweens::Scale(b, 2, 1);
    // The sequence goes as a whole, with its move of b, though only a was named. The scale on b is
    // a tween of its own and stays.
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_TRUE(onB.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeScaleIsZero) {
    Transform* scaled = MakeObject("scaled");
    Transform* unscaled = MakeObject("unscaled");
    bool doneUnscaled = false;
    Tweens::LocalMoveX(scaled, 10, 1);
    Tweens::LocalMoveX(unscaled, 10, 1).SetUnscaled().OnComplete([&] { doneUnscaled = true; });
    // A toast: fade in, wait, fade out, go, all in real time.
    auto* toast = SceneObject::Create("toast")->AddComponent<FakeGroup>();
    toast->Value = 0;
    // The raw toast pointer dangles once the object is destroyed, while the Ref can still be asked
    // whether it is alive.
    Ref<SceneObject> toastObj(toast->GetObject());
    Sequence::Create()
        .Append(Tweens::Fade(static_cast<IAlphaGroup*>(toast), 1, 0.3f))
        .AppendInterval(1.5f)
        .Append(Tweens::Fade(static_cast<IAlphaGroup*>(toast), 0, 0.3f))
        .AppendCallback([toastObj] { Destroy(toastObj.Get()); })
        .SetUnscaled();
    Time::SetTimeScale(0);
    StepSeconds(1.0f);
    EXPECT_FLOAT_EQ(scaled->LocalPosition().x, 0.f);
    EXPECT_FLOAT_EQ(unscaled->LocalPosition().x, 10.f);
    EXPECT_TRUE(doneUnscaled);
    // At 1.0 s the toast is in its wait, which lasts from 0.3 to 1.8 s.
    EXPECT_FLOAT_EQ(toast->Value, 1.f);
    StepSeconds(1.2f);
    EXPECT_FALSE(toastObj.IsAlive()) << "gone after 2.1 s of real time";
    Time::SetTimeScale(1);
}

TEST_F(TweenTest, DestroyedTargetIsDroppedSilently) {
    Transform* t = MakeObject("doomed");
    auto* sprite = t->GetObject()->AddComponent<FakeSprite>();
    Transform* keeper = MakeObject("keeper");
    int callbacks = 0;
    Tweens::LocalMoveX(t, 10, 1).OnComplete([&] { ++callbacks; });
    Tweens::Fade(sprite, 0, 1).OnComplete([&] { ++callbacks; });
    // The keeper's move could finish, but the next one has lost its target. The whole sequence is
    // dropped, so neither its last callback nor its completion runs.
    Sequence::Create()
        .Append(Tweens::LocalMoveX(keeper, 1, 0.25f))
        .Append(Tweens::LocalMoveX(t, 1, 0.5f))
        .AppendCallback([&] { ++callbacks; })
        .OnComplete([&] { ++callbacks; });
    Step(0.1f);
    Destroy(t->GetObject());
    Step(0.1f); // destroyed at the end of this frame
    StepFrames(10, 0.25f);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_FALSE(Log::CapturedError("")) << "dropped without a word";
}

TEST_F(TweenTest, SequenceRefusesWhatItCannotRun) {
    Transform* t = MakeObject();
    Tween started = Tweens::Scale(t, 2, 1);
    // Starts the scale before the endless move exists, so each is refused for its own reason.
    Step(0.1f);
    Tween endless = Tweens::LocalMoveX(t, 1, 1).SetLoops(-1);
    Sequence s = Sequence::Create();
    s.Append(endless).Append(started);
    EXPECT_FLOAT_EQ(s.Duration(), 0.f);
    EXPECT_TRUE(Log::CapturedError("loops without end"));
    EXPECT_TRUE(Log::CapturedError("already started"));
    EXPECT_TRUE(endless.IsActive()) << "a refused tween goes on by itself";
}

} // namespace
