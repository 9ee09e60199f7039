#pragma once
#include <cstdint>
#include <vector>

namespace Engine {

// The one shared random generator. Integer ranges exclude their upper bound, float ranges include
// both ends. Tests seed it, or script the next values it returns.
class Random {
public:
    static void Seed(uint32_t seed);
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float Value(); // 0..1, both ends included

    // The next draws return these values first (floats for Value/float Range, ints for int Range).
    static void ScriptFloats(std::vector<float> values);
    static void ScriptInts(std::vector<int> values);
    // How many draws have been made since the last seed (tests check that nothing was drawn).
    static uint64_t DrawCount();
};

} // namespace Engine
