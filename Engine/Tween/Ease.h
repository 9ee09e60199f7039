#pragma once

namespace Engine {

// Easing curves as plain functions of normalised time: 0 -> 0, 1 -> 1.
using EaseFn = float (*)(float);

class Ease {
public:
    static float Linear(float t);
    static float OutQuad(float t);
    // Anticipating ease-in and overshooting ease-out (overshoot 1.70158).
    static float InBack(float t);
    static float OutBack(float t);

    // "The default easing" of every tween that does not pick one.
    static constexpr EaseFn Default = &OutQuad;
};

} // namespace Engine
