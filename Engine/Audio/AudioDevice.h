#pragma once
#include <cstdint>
#include <map>
#include <utility>

struct Mix_Chunk;

namespace Engine {

class AudioClip;

// The sound card through SDL_mixer. The audio service keeps the state of what plays; this only mirrors it
// onto mixer channels, so a machine without a device (headless, CI, tests) plays the same state silently.
class AudioDevice {
public:
    AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice() { Close(); }

    // Opens the default output; false when there is none.
    bool Open();
    void Close();
    bool IsOpen() const { return m_Open; }

    // Starts the clip on a free channel; -1 when it cannot be played. Pitch changes the playback rate of
    // generated clips; sound files play at their own rate.
    int Play(AudioClip& clip, float volume, float pitch, bool loop);
    void SetVolume(int channel, float volume);
    // Halts the channel if it is still playing that clip (a channel that finished may have been reused).
    void Stop(int channel, const AudioClip& clip, float pitch);
    // Frees what was decoded for the clip.
    void Release(uint64_t clipId);

private:
    using Key = std::pair<uint64_t, int>; // clip, pitch in hundredths
    Mix_Chunk* ChunkFor(AudioClip& clip, float pitch);
    static Key KeyOf(const AudioClip& clip, float pitch);

    std::map<Key, Mix_Chunk*> m_Chunks;
    bool m_Open = false;
    bool m_OwnsSubsystem = false;
};

} // namespace Engine
