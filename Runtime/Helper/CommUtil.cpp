/*
 * Wraps the engine's random source and guards the integer form against an empty or reversed range.
 */
#include "Runtime/Helper/CommUtil.h"

#include "Engine/Core/Random.h"

namespace Kelvo {

int CommUtil::Random(int max, int min) {
    return min < max ? Engine::Random::Range(min, max) : min;
}

float CommUtil::Random() {
    return Engine::Random::Value();
}

} // namespace Kelvo
