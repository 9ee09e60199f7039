/*
 * Turns points into a sampled curve and moves a transform along it by distance rather than by
 * sample index. Begin builds m_Samples and the parallel m_Lengths from the target's current
 * position; Apply then turns local time into a fraction, and At looks it up in both. Begin and
 * Apply return false once the target is gone.
 */
#include "Engine/Tween/PathTween.h"

#include <algorithm>

namespace Engine {

namespace {
// Runs from p1 at t = 0 to p2 at t = 1, where the other points cancel out.
Vector3 CatmullRom(Vector3 p0, Vector3 p1, Vector3 p2, Vector3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2.f + (p2 - p0) * t + (p0 * 2.f - p1 * 5.f + p2 * 4.f - p3) * t2 + (p1 * 3.f - p0 - p2 * 3.f + p3) * t3) *
           0.5f;
}
} // namespace

std::vector<Vector3> PathTween::Sample(const std::vector<Vector3>& points, int resolution) {
    std::vector<Vector3> pts;
    for (const auto& p : points)
        if (pts.empty() || Vector3::Distance(pts.back(), p) > 1e-5f) pts.push_back(p);
    if (pts.size() < 2) return pts;
    resolution = std::max(1, resolution);
    std::vector<Vector3> out{pts.front()};
    const size_t n = pts.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        // The ends are their own outer control points.
        Vector3 p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1], p3 = pts[i + 2 < n ? i + 2 : n - 1];
        // Starts at 1 because the previous segment already added p1: three points at resolution 10
        // give 1 + 2 * 10 = 21 samples.
        for (int s = 1; s <= resolution; ++s) out.push_back(CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / resolution));
    }
    out.back() = pts.back();
    return out;
}

bool PathTween::Begin() {
    Transform* t = Target.Get();
    if (!t) return false;
    std::vector<Vector3> pts{t->Position()};
    pts.insert(pts.end(), Points.begin(), Points.end());
    m_Samples = Sample(pts, Resolution);
    m_Lengths.assign(m_Samples.size(), 0.f);
    for (size_t i = 1; i < m_Samples.size(); ++i)
        m_Lengths[i] = m_Lengths[i - 1] + Vector3::Distance(m_Samples[i - 1], m_Samples[i]);
    return true;
}

Vector3 PathTween::At(float fraction) const {
    if (m_Samples.size() < 2 || m_Lengths.back() <= 0) return m_Samples.empty() ? Vector3{} : m_Samples.back();
    // Curves that overshoot are held at the ends: 1.1 gives the last sample, and -0.1 counts as 0.
    if (fraction >= 1.f) return m_Samples.back();
    float want = std::max(0.f, fraction) * m_Lengths.back();
    // With lengths 0, 1, 3 and want 2, this finds i = 2, and u becomes (2 - 1) / 2 = 0.5.
    size_t i = static_cast<size_t>(std::upper_bound(m_Lengths.begin(), m_Lengths.end(), want) - m_Lengths.begin());
    i = std::clamp<size_t>(i, 1, m_Samples.size() - 1);
    float seg = m_Lengths[i] - m_Lengths[i - 1];
    float u = seg > 0 ? (want - m_Lengths[i - 1]) / seg : 1.f;
    return Vector3::Lerp(m_Samples[i - 1], m_Samples[i], u);
}

bool PathTween::Apply(int cycle, double local) {
    Transform* t = Target.Get();
    if (!t) return false;
    float p = Duration > 0 ? static_cast<float>(std::clamp(local / Duration, 0.0, 1.0)) : 1.f;
    if (Loop == LoopType::Yoyo && (cycle & 1)) p = 1.f - p;
    Vector3 pos = At(Curve ? Curve(p) : p);
    // Each cycle starts where the last ended: a path from x = 0 to 5 is shifted by 10 in cycle 2.
    if (Loop == LoopType::Incremental && !m_Samples.empty())
        pos += (m_Samples.back() - m_Samples.front()) * static_cast<float>(cycle);
    t->SetPosition(pos);
    return true;
}

void PathTween::Rewind() {
    TweenCore::Rewind();
    if (m_Started && !m_Samples.empty())
        if (Transform* t = Target.Get()) t->SetPosition(m_Samples.front());
}

} // namespace Engine
