/*
 * Turns clips into SDL_mixer chunks and plays them on mixer channels. Play asks ChunkFor for a
 * chunk, which is decoded on the first request and kept in m_Chunks under the clip id and pitch;
 * Stop rebuilds the same key to recognise its sound. Play, SetVolume and Stop do nothing until
 * Open has succeeded. Close frees the cached chunks while the mixer is still open.
 */
#include "Engine/Audio/AudioDevice.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Core/Log.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Engine {

namespace {

constexpr int kChannels = 32;

// Low byte first, as WAV requires: 44100 (0xAC44) is written as 44 AC 00 00.
void PutU32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutU16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A WAV file in memory, so that the mixer converts the samples to the device's format itself. Claiming a
// different sample rate is how the pitch is applied.
std::vector<uint8_t> WavBytes(const std::vector<int16_t>& samples, int rate) {
    std::vector<uint8_t> b;
    const uint32_t data = static_cast<uint32_t>(samples.size() * 2);
    b.insert(b.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the fmt chunk and 8
    // for the data header make 36. 44100 samples are 88200 data bytes, so 88236 is written.
    PutU32(b, 36 + data);
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutU32(b, 16);
    PutU16(b, 1); // PCM
    PutU16(b, 1); // mono
    PutU32(b, static_cast<uint32_t>(rate));
    PutU32(b, static_cast<uint32_t>(rate) * 2);
    PutU16(b, 2);
    PutU16(b, 16);
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    PutU32(b, data);
    for (int16_t s : samples) PutU16(b, static_cast<uint16_t>(s));
    return b;
}

} // namespace

bool AudioDevice::Open() {
    if (m_Open) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            Log::Info("Audio: no audio device ({}); sounds play silently", SDL_GetError());
            return false;
        }
        // Remembered so that an audio subsystem which was already running is not shut down from
        // here.
        m_OwnsSubsystem = true;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("Audio: the mixer could not open the device ({}); sounds play silently", Mix_GetError());
        if (m_OwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        m_OwnsSubsystem = false;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    m_Open = true;
    return true;
}

void AudioDevice::Close() {
    if (!m_Open) return;
    // Channels point at the chunks, so they are halted before the chunks are freed.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : m_Chunks) Mix_FreeChunk(chunk);
    m_Chunks.clear();
    Mix_CloseAudio();
    if (m_OwnsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_OwnsSubsystem = false;
    m_Open = false;
}

// Pitch is rounded to hundredths, so 1.5 gives 150, and 1.0 and 1.004 share a chunk. A sound file
// gets 100 at any pitch and so is decoded once.
AudioDevice::Key AudioDevice::KeyOf(const AudioClip& clip, float pitch) {
    int hundredths = clip.IsGenerated() ? static_cast<int>(std::lround(pitch * 100)) : 100;
    return {clip.Id(), std::max(1, hundredths)};
}

Mix_Chunk* AudioDevice::ChunkFor(AudioClip& clip, float pitch) {
    Key key = KeyOf(clip, pitch);
    auto it = m_Chunks.find(key);
    if (it != m_Chunks.end()) return it->second;
    Mix_Chunk* chunk = nullptr;
    if (clip.IsGenerated()) {
        clip.LoadAudioData();
        // At key 150 a 44100 Hz clip claims 66150 Hz and plays in two thirds of its time.
        auto bytes = WavBytes(clip.Samples(), std::max(1, clip.SampleRate() * key.second / 100));
        // The mixer decodes into its own memory during this call, so the local buffer may go
        // afterwards. The final 1 makes it free the SDL_RWops too.
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    } else {
        chunk = Mix_LoadWAV(clip.File().c_str());
    }
    // A failure is not cached, so the next play of the clip tries again.
    if (!chunk) {
        Log::Error("Audio: {} could not be decoded: {}", clip.Path(), Mix_GetError());
        return nullptr;
    }
    m_Chunks[key] = chunk;
    return chunk;
}

int AudioDevice::Play(AudioClip& clip, float volume, float pitch, bool loop) {
    if (!m_Open) return -1;
    Mix_Chunk* chunk = ChunkFor(clip, pitch);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    // A channel keeps the volume of its previous sound, so each start sets it anew.
    if (channel >= 0) SetVolume(channel, volume);
    return channel;
}

void AudioDevice::SetVolume(int channel, float volume) {
    if (!m_Open || channel < 0) return;
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME)));
}

void AudioDevice::Stop(int channel, const AudioClip& clip, float pitch) {
    if (!m_Open || channel < 0) return;
    auto it = m_Chunks.find(KeyOf(clip, pitch));
    // A finished channel can still report its last chunk, so Mix_Playing is asked as well.
    if (it != m_Chunks.end() && Mix_Playing(channel) && Mix_GetChunk(channel) == it->second) Mix_HaltChannel(channel);
}

void AudioDevice::Release(uint64_t clipId) {
    for (auto it = m_Chunks.begin(); it != m_Chunks.end();) {
        if (it->first.first == clipId) {
            Mix_FreeChunk(it->second); // halts the channels that play it
            it = m_Chunks.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace Engine
