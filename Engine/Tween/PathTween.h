#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Tween/TweenCore.h"

#include <vector>

namespace Engine {

// A move of the world position along a Catmull-Rom curve from where the object is when the tween starts
// through the given points, `Resolution` samples per segment, at even speed along the sampled curve.
class PathTween : public TweenCore {
public:
    Ref<Transform> Target;
    std::vector<Vector3> Points;
    int Resolution = 10;
    double Duration = 0;

    double CycleDuration() const override { return Duration; }
    void Rewind() override;

    // The sampled curve through `points` (consecutive duplicates dropped), first and last point included.
    static std::vector<Vector3> Sample(const std::vector<Vector3>& points, int resolution);

protected:
    bool Begin() override;
    bool Apply(int cycle, double local) override;

private:
    Vector3 At(float fraction) const;

    std::vector<Vector3> m_Samples;
    std::vector<float> m_Lengths; // running length at each sample
};

} // namespace Engine
