/*
 * Builds tweens from a getter, a setter and an end value, and adds them to the tween service,
 * which steps them from then on. The getter is not called here but when the tween starts, so
 * settings chained onto the returned handle still count. The transform, colour, alpha and fill
 * tweens reach their target through a Ref captured in both functions, checked at each use. The
 * calls that kill or look up tweens pass a match function to the service, which tries it on
 * top-level tweens only.
 */
#include "Engine/Tween/Tweens.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/IColored.h"
#include "Engine/Tween/PathTween.h"
#include "Engine/Tween/SequenceCore.h"
#include "Engine/Tween/TweenService.h"
#include "Engine/Tween/Tweener.h"

#include <cmath>

namespace Engine {

namespace {

// fmod keeps the sign of its input, so -90 stays -90 and needs the added turn to become 270; 720
// gives 0.
float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    return a < 0 ? a + 360.f : a;
}

// Rotation about z: the start angle is read the way an angle is reported (0..360).
class RotationTween : public Tweener<float> {
public:
    RotateMode Mode = RotateMode::Shortest;

protected:
    void Prepare() override {
        // Begin worked out m_Change from the unwrapped angle, so each branch below sets it again.
        m_Start = Wrap360(m_Start);
        if (Relative) {
            m_Change = End;
        } else if (Mode == RotateMode::Full) {
            // From 350 to 370 turns by 20, but from 350 to 10 turns back by 340.
            m_Change = End - m_Start;
        } else {
            // Brings the turn into the range above -180 up to 180. From 350 to 10, -340 becomes
            // 20, so the angle climbs through 360 instead of going back. An exact half turn comes
            // out as 180, whichever sign it had.
            float d = std::fmod(End - m_Start, 360.f);
            if (d > 180.f) d -= 360.f;
            if (d <= -180.f) d += 360.f;
            m_Change = d;
        }
    }
};

// Goes through the loop, so the kill and lookup calls test Loop::Exists before they come here.
TweenService& Runner() {
    return Loop::Get().GetService<TweenService>();
}

// Pass a core when a subclass needs setting up first, as Rotation does with its mode; otherwise a
// plain one is made.
template <typename V, typename Core = Tweener<V>>
Tween Make(const Object* target, float duration, V end, std::function<V()> get, std::function<void(const V&)> set,
           std::shared_ptr<Core> core = nullptr) {
    if (!core) core = std::make_shared<Core>();
    core->SetTarget(target);
    // A negative duration counts as 0, for which Apply shows the end of the loop at once.
    core->Duration = std::max(0.f, duration);
    core->End = end;
    core->Get = std::move(get);
    core->Set = std::move(set);
    Runner().Add(core);
    return Tween(core);
}

// A tween of a transform whose target is gone before it starts is dropped at its first step.
Tween TransformTween(Transform* t, float duration, Vector3 end, Vector3 (*get)(Transform&), void (*set)(Transform&, Vector3)) {
    Ref<Transform> ref(t);
    return Make<Vector3>(
        t, duration, end, [ref, get] { return ref ? get(*ref) : Vector3{}; },
        [ref, set](const Vector3& v) {
            if (ref) set(*ref, v);
        });
}

// One coordinate (0: x, 1: y) of the world or local position; the others are left as they are.
Tween PositionAxis(Transform* t, float duration, float end, int axis, bool local) {
    Ref<Transform> ref(t);
    auto read = [local](Transform& x) { return local ? x.LocalPosition() : x.Position(); };
    return Make<float>(
        t, duration, end, [ref, read, axis] { return ref ? (axis == 0 ? read(*ref).x : read(*ref).y) : 0.f; },
        [ref, read, axis, local](const float& v) {
            if (!ref) return;
            // The position is read anew at each step and only one coordinate replaced, so MoveX
            // and MoveY can run together on one transform without undoing each other.
            Vector3 p = read(*ref);
            (axis == 0 ? p.x : p.y) = v;
            if (local)
                ref->SetLocalPosition(p);
            else
                ref->SetPosition(p);
        });
}

Tween Rotation(Transform* t, float degrees, float duration, RotateMode mode, bool local) {
    Ref<Transform> ref(t);
    auto core = std::make_shared<RotationTween>();
    core->Mode = mode;
    return Make<float, RotationTween>(
        t, duration, degrees,
        [ref, local] { return ref ? (local ? ref->LocalRotationZ() : ref->RotationZ()) : 0.f; },
        [ref, local](const float& v) {
            if (!ref) return;
            if (local)
                ref->SetLocalRotationZ(v);
            else
                ref->SetRotationZ(v);
        },
        core);
}

} // namespace

Tween Tweens::Move(Transform* t, Vector3 to, float d) {
    return TransformTween(t, d, to, [](Transform& x) { return x.Position(); },
                          [](Transform& x, Vector3 v) { x.SetPosition(v); });
}

Tween Tweens::MoveX(Transform* t, float to, float d) {
    return PositionAxis(t, d, to, 0, false);
}

Tween Tweens::MoveY(Transform* t, float to, float d) {
    return PositionAxis(t, d, to, 1, false);
}

Tween Tweens::LocalMove(Transform* t, Vector3 to, float d) {
    return TransformTween(t, d, to, [](Transform& x) { return x.LocalPosition(); },
                          [](Transform& x, Vector3 v) { x.SetLocalPosition(v); });
}

Tween Tweens::LocalMoveX(Transform* t, float to, float d) {
    return PositionAxis(t, d, to, 0, true);
}

Tween Tweens::LocalMoveY(Transform* t, float to, float d) {
    return PositionAxis(t, d, to, 1, true);
}

Tween Tweens::Scale(Transform* t, Vector3 to, float d) {
    return TransformTween(t, d, to, [](Transform& x) { return x.LocalScale(); },
                          [](Transform& x, Vector3 v) { x.SetLocalScale(v); });
}

Tween Tweens::Scale(Transform* t, float to, float d) {
    return Scale(t, Vector3{to, to, to}, d);
}

Tween Tweens::RotateZ(Transform* t, float degrees, float d, RotateMode mode) {
    return Rotation(t, degrees, d, mode, false);
}

Tween Tweens::LocalRotateZ(Transform* t, float degrees, float d, RotateMode mode) {
    return Rotation(t, degrees, d, mode, true);
}

Tween Tweens::ColorTo(IColored* target, Color to, float d) {
    Ref<IColored> ref(target);
    // Kills by target and the core's target check work on Object, so the interface pointer is cast
    // across. If the cast gives null, the core has no target and the check in the two functions is
    // the one that counts.
    return Make<Color>(
        dynamic_cast<const Object*>(target), d, to, [ref] { return ref ? ref->GetColor() : Color{}; },
        [ref](const Color& c) {
            if (ref) ref->SetColor(c);
        });
}

Tween Tweens::Fade(IColored* target, float alpha, float d) {
    Ref<IColored> ref(target);
    return Make<float>(
        dynamic_cast<const Object*>(target), d, alpha, [ref] { return ref ? ref->GetColor().a : 0.f; },
        [ref](const float& a) {
            // Takes the current colour at each step, so red, green and blue set elsewhere during
            // the fade are kept.
            if (ref) ref->SetColor(ref->GetColor().WithAlpha(a));
        });
}

Tween Tweens::Fade(IAlphaGroup* target, float alpha, float d) {
    Ref<IAlphaGroup> ref(target);
    return Make<float>(
        dynamic_cast<const Object*>(target), d, alpha, [ref] { return ref ? ref->GetAlpha() : 0.f; },
        [ref](const float& a) {
            if (ref) ref->SetAlpha(a);
        });
}

Tween Tweens::Fill(IFillable* target, float amount, float d) {
    Ref<IFillable> ref(target);
    return Make<float>(
        dynamic_cast<const Object*>(target), d, amount,
        [ref] { return ref ? ref->GetFillAmount() : 0.f; },
        [ref](const float& a) {
            if (ref) ref->SetFillAmount(a);
        });
}

Tween Tweens::Value(float from, float to, float d, std::function<void(float)> onStep) {
    auto core = std::make_shared<Tweener<float>>();
    core->Duration = std::max(0.f, d);
    // With From given, Begin does not call Get. From 2 to 10, an eased progress of 0.25 hands
    // onStep 2 + 8 * 0.25 = 4.
    core->From = from;
    core->End = to;
    core->Get = [from] { return from; };
    core->Set = [fn = std::move(onStep)](const float& v) {
        // Guarded here, inside the step, so that an onStep that throws does not cost the tween its
        // run; an exception reaching the guard in the service's Step would have it dropped.
        if (fn) Guard("tween step callback", [&] { fn(v); });
    };
    Runner().Add(core);
    return Tween(core);
}

Tween Tweens::Path(Transform* t, std::vector<Vector3> points, float d, int resolution) {
    auto core = std::make_shared<PathTween>();
    // The core's target serves kills and the check that it is alive; Target below gives the path a
    // handle typed as a transform.
    core->SetTarget(t);
    core->Target = Ref<Transform>(t);
    core->Points = std::move(points);
    core->Resolution = resolution;
    core->Duration = std::max(0.f, d);
    Runner().Add(core);
    return Tween(core);
}

namespace {
// Looks through nested sequences at any depth. One match inside is enough to kill the whole
// top-level sequence, since the service does not kill nested tweens by themselves.
bool TargetsIn(const TweenCore& t, const Object* target) {
    if (t.TargetKey() == target) return true;
    if (auto* seq = dynamic_cast<const SequenceCore*>(&t))
        for (const auto& it : seq->Items())
            if (it.Tween && TargetsIn(*it.Tween, target)) return true;
    return false;
}
} // namespace

int Tweens::Kill(const Object* target, bool complete) {
    // A null target would otherwise match each tween that has none, such as those made by Value.
    if (!target || !Loop::Exists()) return 0;
    return Runner().Kill([target](TweenCore& t) { return TargetsIn(t, target); }, complete);
}

int Tweens::KillById(TweenId id, bool complete) {
    // Two unset ids compare equal, so without this check a default id would kill the tweens that
    // were never given one.
    if (!id.IsSet() || !Loop::Exists()) return 0;
    // Only the id of the top-level tween or sequence is compared; unlike a kill by target, ids of
    // tweens inside a sequence are not looked at.
    return Runner().Kill([id](TweenCore& t) { return t.Id == id; }, complete);
}

int Tweens::KillAll(bool complete) {
    if (!Loop::Exists()) return 0;
    return Runner().Kill([](TweenCore&) { return true; }, complete);
}

int Tweens::ActiveCount() {
    return Loop::Exists() ? Runner().ActiveCount() : 0;
}

bool Tweens::IsTweening(TweenId id) {
    if (!id.IsSet() || !Loop::Exists()) return false;
    // As with KillById, an id set on a tween inside a sequence is not found here.
    return Runner().Any([id](const TweenCore& t) { return t.Id == id; });
}

void Tweens::SetCapacity(int tweens, int sequences) {
    Runner().SetCapacity(tweens, sequences);
}

} // namespace Engine
