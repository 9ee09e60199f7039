#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/TweenId.h"

#include <functional>
#include <vector>

namespace Engine {

class Object;
class Transform;
class IColored;
class IAlphaGroup;
class IFillable;

enum class RotateMode {
    Shortest, // the short way round to the end angle
    Full,     // every degree from the start angle (brought into 0..360) to the end angle, turns included
};

// Making and killing tweens. Every tween holds its target weakly: once the target is destroyed the tween
// is dropped without running any more callbacks. The default easing is Ease::Default (out-quad).
class Tweens {
public:
    // World position; x or y alone keep the other coordinates as they are at each step.
    static Tween Move(Transform* target, Vector3 to, float duration);
    static Tween MoveX(Transform* target, float to, float duration);
    static Tween MoveY(Transform* target, float to, float duration);
    static Tween LocalMove(Transform* target, Vector3 to, float duration);
    static Tween LocalMoveX(Transform* target, float to, float duration);
    static Tween LocalMoveY(Transform* target, float to, float duration);
    // Local scale; a single number scales all three axes.
    static Tween Scale(Transform* target, Vector3 to, float duration);
    static Tween Scale(Transform* target, float to, float duration);
    // Rotation about z in degrees.
    static Tween RotateZ(Transform* target, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
    static Tween LocalRotateZ(Transform* target, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
    // Colour of a sprite or graphic; Fade changes only the alpha channel.
    static Tween ColorTo(IColored* target, Color to, float duration);
    static Tween Fade(IColored* target, float alpha, float duration);
    // Alpha of a canvas group.
    static Tween Fade(IAlphaGroup* target, float alpha, float duration);
    // Fill amount of a filled image.
    static Tween Fill(IFillable* target, float amount, float duration);
    // A number from `from` to `to`, handed to onStep at every step.
    static Tween Value(float from, float to, float duration, std::function<void(float)> onStep);
    // World position along a Catmull-Rom curve from the current position through the points.
    static Tween Path(Transform* target, std::vector<Vector3> points, float duration, int resolution = 10);

    // Kills the running tweens and sequences whose target is `target` (a sequence also when a tween in it
    // has that target), or whose id is `id`, or all of them. With `complete`, each one is first moved to
    // its end, in the order the tweens were made: every tween inside takes its end value, every callback
    // not yet run runs in time order, then its completion callback runs. A tween that loops without end
    // completes at the end of its current loop. Returns the number killed.
    static int Kill(const Object* target, bool complete = false);
    static int KillById(TweenId id, bool complete = false);
    static int KillAll(bool complete = false);

    // Running top-level tweens and sequences (tests and benchmarks).
    static int ActiveCount();
    static bool IsTweening(TweenId id);
    // Capacity is a hint only.
    static void SetCapacity(int tweens, int sequences);
};

} // namespace Engine
