#pragma once
#include "Engine/Core/Log.h"
#include "Engine/Core/Random.h"

#include <cmath>
#include <stdexcept>
#include <vector>

namespace Tidewold {

// One element of a list drawn by weight. T implements Weighting(bool).
class WeightUtil {
public:
    // r is drawn from [0, 1], both ends included. Each element owns the band [lower, upper) of its
    // share weight / sumWeight, accumulated in single precision; r on a boundary belongs to the later
    // element. When no band holds r (r = 1, or a sumWeight larger than the weights) the first element
    // is the answer, and so it is when reading a weight fails.
    template <typename T> static const T& Random(const std::vector<T>& list, float sumWeight) {
        if (list.empty()) throw std::invalid_argument("WeightUtil.Random of an empty list");
        float r = Engine::Random::Value();
        if (!(sumWeight > 0.f) || !std::isfinite(sumWeight)) return list.front();
        try {
            float lower = 0.f, upper = 0.f;
            for (size_t i = 0; i < list.size(); ++i) {
                if (i > 0) lower += static_cast<float>(list[i - 1].Weighting(false)) / sumWeight;
                upper += static_cast<float>(list[i].Weighting(false)) / sumWeight;
                if (lower <= r && r < upper) return list[i];
            }
        } catch (const std::exception& e) {
            Engine::Log::Error("WeightUtil.Random {}", e.what());
        }
        return list.front();
    }
};

} // namespace Tidewold
