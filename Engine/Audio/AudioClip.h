#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A sound by resource path under assets/: "sfx/merge" is assets/audio/sfx/merge.wav or .ogg (or the
// same under assets/ itself). A path with no sound file gets a short tone whose pitch comes from its
// name, so every named sound is heard; music (a name with "music" or "bgm" in it) gets a slow run of
// tones instead. Loading gives none for an empty or unsafe path and for a sound file that cannot be read.
class AudioClip {
public:
    static constexpr int kToneRate = 44100;

    // Loaded once per path (the audio service keeps them).
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // A clip of 16-bit mono samples (tones, tests).
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples, int rate);

    AudioClip(std::string path, std::string name);
    ~AudioClip();

    // The last part of the path without its extension.
    const std::string& Name() const { return m_Name; }
    const std::string& Path() const { return m_Path; }
    // The sound file; empty for generated clips.
    const std::string& File() const { return m_File; }
    float Length() const { return m_Length; }
    bool IsGenerated() const { return m_File.empty(); }
    // The tone's frequency in Hz (0 for a sound file).
    float ToneFrequency() const { return m_Frequency; }

    // Audio data in memory; playing a clip whose data was unloaded loads it again.
    bool IsLoaded() const { return m_Loaded; }
    void LoadAudioData();
    void UnloadAudioData();

    // 16-bit mono samples of a generated clip (empty while unloaded or for a sound file).
    const std::vector<int16_t>& Samples() const { return m_Samples; }
    int SampleRate() const { return m_Rate; }
    uint64_t Id() const { return m_Id; }

    // Builds the clip for a path without the service's cache.
    static std::shared_ptr<AudioClip> Open(const std::string& path);

private:
    void MakeTone();

    std::string m_Path;
    std::string m_Name;
    std::string m_File;
    float m_Length = 0;
    float m_Frequency = 0;
    bool m_Loaded = false;
    bool m_Music = false;
    bool m_Fixed = false; // made from samples
    std::vector<int16_t> m_Samples;
    int m_Rate = kToneRate;
    uint64_t m_Id = 0;
};

} // namespace Engine
