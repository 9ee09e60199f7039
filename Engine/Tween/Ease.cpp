/*
 * Evaluates easing polynomials without clamping, so InBack dips below 0 and OutBack rises above 1
 * on the way.
 */
#include "Engine/Tween/Ease.h"

namespace Engine {

namespace {
constexpr float kBack = 1.70158f;
}

float Ease::Linear(float t) {
    return t;
}

float Ease::OutQuad(float t) {
    return t * (2 - t);
}

float Ease::InBack(float t) {
    return t * t * ((kBack + 1) * t - kBack);
}

float Ease::OutBack(float t) {
    float u = t - 1;
    return u * u * ((kBack + 1) * u + kBack) + 1;
}

} // namespace Engine
