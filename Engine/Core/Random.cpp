/*
 * Serves all draws from one shared state: a scripted value is taken first if one is queued,
 * otherwise the generator produces one. Floats and ints have separate queues, and seeding empties
 * both and restarts the draw count.
 */
#include "Engine/Core/Random.h"

#include <deque>
#include <random>

namespace Engine {

namespace {
struct RandomState {
    std::mt19937 Gen{12345};
    std::deque<float> Floats;
    std::deque<int> Ints;
    uint64_t Draws = 0;
};
RandomState& S() {
    static RandomState s;
    return s;
}
} // namespace

void Random::Seed(uint32_t seed) {
    S().Gen.seed(seed);
    S().Floats.clear();
    S().Ints.clear();
    S().Draws = 0;
}

int Random::Range(int minInclusive, int maxExclusive) {
    auto& s = S();
    // Counted before the outcome is known, so scripted draws and empty ranges count too.
    ++s.Draws;
    if (!s.Ints.empty()) {
        // A scripted int is returned as it is, without being fitted to the range.
        int v = s.Ints.front();
        s.Ints.pop_front();
        return v;
    }
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends, hence the minus one: Range(1, 4) gives 1, 2 or 3.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(s.Gen);
}

float Random::Value() {
    auto& s = S();
    ++s.Draws;
    if (!s.Floats.empty()) {
        float v = s.Floats.front();
        s.Floats.pop_front();
        return v;
    }
    // Both ends reachable: a 32-bit draw over its largest value.
    return static_cast<float>(static_cast<double>(s.Gen()) / 4294967295.0);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // A scripted float is therefore a fraction of the range, not the result: 0.5 in Range(2, 4)
    // gives 3.
    float t = Value();
    return minInclusive + (maxInclusive - minInclusive) * t;
}

void Random::ScriptFloats(std::vector<float> values) {
    // Replaces whatever was still queued.
    S().Floats.assign(values.begin(), values.end());
}

void Random::ScriptInts(std::vector<int> values) {
    S().Ints.assign(values.begin(), values.end());
}

uint64_t Random::DrawCount() {
    return S().Draws;
}

} // namespace Engine
