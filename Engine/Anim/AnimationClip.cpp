/*
 * Builds animation clips from typed keyframes and samples them. The typed methods pack their
 * values into four floats and hand a sorted track to AddTrack, which stores it and extends the
 * clip's length; Event keeps its own list sorted in the same spirit. Sample relies on that time
 * order for its binary search.
 */
#include "Engine/Anim/AnimationClip.h"

#include <algorithm>

namespace Engine {

namespace {

template <typename V, typename F> AnimTrack MakeTrack(AnimTrackKind kind, std::string path, std::vector<AnimKey<V>> keys, F pack) {
    // The stable sort keeps keys of equal time in the order given, which lets two keys at one time
    // form a jump.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.Time < b.Time; });
    AnimTrack t;
    t.Kind = kind;
    t.Path = std::move(path);
    for (const auto& k : keys) {
        // Negative times become 0 after sorting, which cannot disturb the ascending order.
        t.Times.push_back(std::max(0.f, k.Time));
        t.Values.push_back(pack(k.Value));
    }
    return t;
}

std::array<float, 4> Pack(Vector3 v) {
    return {v.x, v.y, v.z, 0};
}
std::array<float, 4> Pack(float v) {
    return {v, 0, 0, 0};
}
std::array<float, 4> Pack(Color c) {
    return {c.r, c.g, c.b, c.a};
}

} // namespace

// Times and Values must have equal length. With keys 1 at 0 s and 0 at 0.2 s, time 0.05 gives u =
// 0.25 and the value 0.75.
std::array<float, 4> AnimTrack::Sample(float time) const {
    if (Times.empty()) return {};
    if (time <= Times.front()) return Values.front();
    if (time >= Times.back()) return Values.back();
    // The two returns above leave a time strictly inside the range, so both i - 1 and i are valid.
    // On a time shared by inner keys, the last of them is the left key and its value applies.
    size_t i = static_cast<size_t>(std::upper_bound(Times.begin(), Times.end(), time) - Times.begin());
    float t0 = Times[i - 1], t1 = Times[i];
    float u = t1 > t0 ? (time - t0) / (t1 - t0) : 1.f;
    std::array<float, 4> out;
    for (int k = 0; k < 4; ++k) out[k] = Values[i - 1][k] + (Values[i][k] - Values[i - 1][k]) * u;
    return out;
}

AnimationClip& AnimationClip::AddTrack(AnimTrack track) {
    // The length only grows; a track without keys is still stored but leaves it unchanged.
    if (!track.Times.empty()) m_Length = std::max(m_Length, track.Times.back());
    m_Tracks.push_back(std::move(track));
    return *this;
}

AnimationClip& AnimationClip::Position(std::vector<AnimKey<Vector3>> keys, std::string path) {
    return AddTrack(MakeTrack(AnimTrackKind::LocalPosition, std::move(path), std::move(keys), [](Vector3 v) { return Pack(v); }));
}

AnimationClip& AnimationClip::Scale(std::vector<AnimKey<Vector3>> keys, std::string path) {
    return AddTrack(MakeTrack(AnimTrackKind::LocalScale, std::move(path), std::move(keys), [](Vector3 v) { return Pack(v); }));
}

AnimationClip& AnimationClip::Rotation(std::vector<AnimKey<float>> keys, std::string path) {
    return AddTrack(MakeTrack(AnimTrackKind::RotationZ, std::move(path), std::move(keys), [](float v) { return Pack(v); }));
}

AnimationClip& AnimationClip::Tint(std::vector<AnimKey<Color>> keys, std::string path) {
    return AddTrack(MakeTrack(AnimTrackKind::Color, std::move(path), std::move(keys), [](Color c) { return Pack(c); }));
}

AnimationClip& AnimationClip::Alpha(std::vector<AnimKey<float>> keys, std::string path) {
    return AddTrack(MakeTrack(AnimTrackKind::Alpha, std::move(path), std::move(keys), [](float v) { return Pack(v); }));
}

AnimationClip& AnimationClip::GroupAlpha(std::vector<AnimKey<float>> keys, std::string path) {
    return AddTrack(MakeTrack(AnimTrackKind::GroupAlpha, std::move(path), std::move(keys), [](float v) { return Pack(v); }));
}

AnimationClip& AnimationClip::Event(float time, std::string method, MessageArg arg) {
    AnimEvent e{std::max(0.f, time), std::move(method), std::move(arg)};
    // upper_bound finds the place after events of equal time: with events at 0.1 and 0.2, another
    // at 0.2 goes in at index 2.
    auto at = std::upper_bound(m_Events.begin(), m_Events.end(), e.Time, [](float t, const AnimEvent& x) { return t < x.Time; });
    m_Length = std::max(m_Length, e.Time);
    m_Events.insert(at, std::move(e));
    return *this;
}

} // namespace Engine
