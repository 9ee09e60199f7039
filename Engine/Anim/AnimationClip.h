#pragma once
#include "Engine/Core/Color.h"
#include "Engine/Core/MessageArg.h"
#include "Engine/Core/Vector3.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

template <typename V> struct AnimKey {
    float Time = 0;
    V Value{};
};

enum class AnimTrackKind {
    LocalPosition,
    LocalScale,
    RotationZ,  // local rotation about z, degrees
    Color,      // the colour of the sprite or graphic (IColored)
    Alpha,      // only the alpha channel of that colour
    GroupAlpha, // the alpha of a canvas group (IAlphaGroup)
};

// One animated property of the animator's object, or of a child found by its path ("Panel/Icon").
// Keys are sampled linearly; before the first key the first value holds, after the last the last.
struct AnimTrack {
    AnimTrackKind Kind = AnimTrackKind::LocalPosition;
    std::string Path;
    std::vector<float> Times;
    std::vector<std::array<float, 4>> Values;

    std::array<float, 4> Sample(float time) const;
};

// A named method called with one argument on the components of the animator's object when playback
// passes `Time`.
struct AnimEvent {
    float Time = 0;
    std::string Method;
    MessageArg Arg;
};

// An animation clip: tracks of keyframes and events, written in code:
//
//   auto exit = AnimationClip::Create("DlgExit", 0.2f);
//   exit->Scale({{0, {1, 1, 1}}, {0.2f, {0.8f, 0.8f, 1}}}).GroupAlpha({{0, 1}, {0.2f, 0}}).Event(0.2f, "OnAnimExit", 1);
//
// The length is the one given, or the last key or event when that is later.
class AnimationClip {
public:
    explicit AnimationClip(std::string name, float length = 0) : m_Name(std::move(name)), m_Length(length) {}
    static std::shared_ptr<AnimationClip> Create(std::string name, float length = 0) {
        return std::make_shared<AnimationClip>(std::move(name), length);
    }

    AnimationClip& Position(std::vector<AnimKey<Vector3>> keys, std::string path = "");
    AnimationClip& Scale(std::vector<AnimKey<Vector3>> keys, std::string path = "");
    AnimationClip& Rotation(std::vector<AnimKey<float>> keys, std::string path = "");
    AnimationClip& Tint(std::vector<AnimKey<Color>> keys, std::string path = "");
    AnimationClip& Alpha(std::vector<AnimKey<float>> keys, std::string path = "");
    AnimationClip& GroupAlpha(std::vector<AnimKey<float>> keys, std::string path = "");
    // No argument: the method gets an empty argument.
    AnimationClip& Event(float time, std::string method, MessageArg arg = {});

    const std::string& Name() const { return m_Name; }
    float Length() const { return m_Length; }
    const std::vector<AnimTrack>& Tracks() const { return m_Tracks; }
    // In time order; events at one time in the order they were added.
    const std::vector<AnimEvent>& Events() const { return m_Events; }

private:
    AnimationClip& AddTrack(AnimTrack track);

    std::string m_Name;
    float m_Length = 0;
    std::vector<AnimTrack> m_Tracks;
    std::vector<AnimEvent> m_Events;
};

} // namespace Engine
