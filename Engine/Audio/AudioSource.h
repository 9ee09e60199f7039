#pragma once
#include "Engine/Core/Behaviour.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {

class AudioClip;

// Plays clips on its object: its own clip with Play (looping or not), and any number of one-shots mixed
// alongside. Volume and pitch apply to everything it plays, at once. A disabled or inactive source plays
// nothing and stops what it played.
class AudioSource : public Behaviour {
public:
    const std::shared_ptr<AudioClip>& Clip() const { return m_Clip; }
    // A different clip stops the source's own playback (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    bool IsLooping() const { return m_Loop; }
    void SetLoop(bool loop);
    // 0..1.
    float Volume() const { return m_Volume; }
    void SetVolume(float volume);
    // Playback speed, 0.05..3.
    float Pitch() const { return m_Pitch; }
    void SetPitch(float pitch);

    // The clip from its start (again, when it plays already).
    void Play();
    // The clip once, at the source's volume times `volumeScale`, alongside whatever plays.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1);
    // Stops everything the source plays.
    void Stop();
    // Its own clip or a one-shot is playing.
    bool IsPlaying() const;

protected:
    void OnDisable() override;

private:
    bool CanPlay() const;
    void Prune();

    std::shared_ptr<AudioClip> m_Clip;
    bool m_Loop = false;
    float m_Volume = 1;
    float m_Pitch = 1;
    uint64_t m_Voice = 0;
    struct OneShot {
        uint64_t Voice;
        float Scale;
    };
    std::vector<OneShot> m_OneShots;
};

} // namespace Engine
