/*
 * Checks how delayed actions and sequences belong to an owner and end with it. ExtTween registers
 * them under the owner's tween id; clearing by that id kills or completes them, and destroying the
 * owner kills them too. The tests move time forward in steps and look at counters and at whether
 * the tweens are still active.
 */
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Tween/Tweens.h"
#include "Runtime/Extend/ExtTween.h"
#include "Runtime/Extend/ExtVantle.h"
#include "Support/EngineTest.h"

using namespace Kelvo;
using Engine::SceneObject;

namespace {

struct Widget : Engine::Behaviour {
    int taps = 0;
};

class TweenHelperTest : public TestSupport::EngineTest {};

TEST_F(TweenHelperTest, DelayedActionsAreKilledOrCompletedByTheirOwner) {
    auto* ui = SceneObject::Create("ui")->AddComponent<Widget>();
    auto* other = SceneObject::Create("other")->AddComponent<Widget>();
    int ran = 0, kept = 0;
    ExtTween::Delay(ui, 0.5f, [&] { ++ran; });
    ExtTween::Delay(other, 0.5f, [&] { ++kept; });
    // At 0.3 seconds both delays are pending. The next 0.5 seconds pass the deadline, so only the
    // cleared one stays silent.
    StepSeconds(0.3f);
    ExtTween::ClearActions(ui, false);
    StepSeconds(0.5f);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(kept, 1);

    ExtTween::Delay(ui, 5, [&] { ++ran; });
    ExtTween::ClearActions(ui, true);
    EXPECT_EQ(ran, 1) << "completing runs the action now";

    Engine::Sequence seq = ExtTween::Sequence(ui).AppendInterval(1);
    EXPECT_TRUE(Engine::Tweens::IsTweening(Engine::TweenId(ui)));
    ExtTween::ClearActions(ui, false);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(ExtTween::Delay(2).Duration(), 2);
}

TEST_F(TweenHelperTest, AnOwnersDelayedActionsAndSequencesGoWithIt) {
    // The usual call hands the owner's own `this` to the action; it must not run on a freed owner.
    auto* ui = SceneObject::Create("ui")->AddComponent<Widget>();
    // The id is taken while the owner exists, because the pointer must not be used after the
    // destruction.
    const Engine::TweenId id(ui);
    ExtTween::Delay(ui, 0.5f, [ui] { ++ui->taps; });
    Engine::Sequence seq = ExtTween::Sequence(ui).AppendInterval(0.2f).AppendCallback([ui] { ++ui->taps; });
    Engine::Destroy(ui->GetObject());
    // One second covers both deadlines, 0.5 and 0.2, so a surviving tween would have called into
    // the destroyed widget.
    StepSeconds(1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(Engine::Tweens::IsTweening(id));
}

TEST_F(TweenHelperTest, ClearKillsTheObjectsTweensAndEmptiesIt) {
    SceneObject* panel = SceneObject::Create("panel");
    Engine::Ref<SceneObject> child = SceneObject::Create("child", panel);
    Engine::Tween move = Engine::Tweens::LocalMoveX(panel->GetTransform(), 5, 1);
    Engine::Sequence byId = ExtTween::Sequence(panel).AppendInterval(1);
    // Clearing through the transform kills the move, which runs on the transform, but not the
    // sequence made for the object.
    ExtVantle::Clear(panel->GetTransform(), true);
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(byId.IsActive()) << "the transform's id is not the object's";
    ExtVantle::Clear(panel, true);
    EXPECT_FALSE(byId.IsActive());
    Step();
    EXPECT_FALSE(child);
    EXPECT_FLOAT_EQ(panel->GetTransform()->LocalPosition().x, 0) << "killed, not completed";
}

} // namespace
