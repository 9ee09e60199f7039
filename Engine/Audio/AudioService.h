#pragma once
#include "Engine/Audio/AudioDevice.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Service.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
class AudioSource;

// One sound being played: the clip, the volume it plays at (the source's volume times the one-shot
// scale), pitch, looping, and how far it has got.
struct AudioVoice {
    uint64_t Id = 0;
    std::string Clip;
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool OneShot = false;
    float Position = 0;
    Ref<AudioSource> Source;
};

// The mixer: what plays, at what volume, for how long. Time runs on unscaled frame time (sound is not
// slowed by the time scale); a sound that does not loop ends after its length divided by its pitch.
// With an audio device the state is mirrored onto SDL_mixer channels at the end of each frame; without
// one (headless runs, CI, tests) the same state is kept silently.
class AudioService : public Service {
public:
    AudioService();
    ~AudioService() override;

    bool HasDevice() const { return m_Device.IsOpen(); }

    // Clips are loaded once per path and kept until shutdown.
    std::shared_ptr<AudioClip> LoadClip(const std::string& path);
    // Stops what plays the clip and frees its decoded sound.
    void ReleaseClip(AudioClip& clip);

    uint64_t Start(AudioSource* source, std::shared_ptr<AudioClip> clip, float volume, float pitch, bool loop,
                   bool oneShot);
    void Stop(uint64_t voice);
    void SetVolume(uint64_t voice, float volume);
    void SetPitch(uint64_t voice, float pitch);
    void SetLoop(uint64_t voice, bool loop);
    bool IsPlaying(uint64_t voice) const;

    // Everything playing, in the order it was started.
    std::vector<AudioVoice> Voices() const;
    void Advance(float unscaledDt);

private:
    struct Voice {
        AudioVoice Info;
        std::shared_ptr<AudioClip> Clip;
        int Channel = -1;
        bool Pending = true; // not yet handed to the device
        float DevicePitch = 1;
    };
    Voice* Find(uint64_t id);
    const Voice* Find(uint64_t id) const;
    void StopOnDevice(Voice& v);
    void Flush();

    AudioDevice m_Device;
    std::vector<Voice> m_Voices;
    std::map<std::string, std::shared_ptr<AudioClip>> m_Clips;
    uint64_t m_NextVoice = 1;
    uint64_t m_AdvanceHook = 0;
    uint64_t m_FlushHook = 0;
};

} // namespace Engine
