/*
 * Keeps the list of playing voices and copies it to the audio device. Start only adds a pending
 * voice; Flush, at the end of the frame, hands it to the device, and Advance, at the start of a
 * frame, moves positions on and drops voices that ended or lost their source. Callers hold voice
 * ids rather than pointers, and an id whose voice is gone is ignored.
 */
#include "Engine/Audio/AudioService.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Loop.h"

#include <algorithm>
#include <cmath>

namespace Engine {

AudioService::AudioService() {
    Loop& loop = Loop::Get();
    if (!loop.Options().Headless) m_Device.Open();
    m_AdvanceHook = loop.AddHook(FramePhase::FrameStart, [this] { Advance(Loop::Get().UnscaledDeltaTime()); });
    m_FlushHook = loop.AddHook(FramePhase::EndOfFrame, [this] { Flush(); });
}

AudioService::~AudioService() {
    // The hooks capture this, so they must go before the service does, unless the loop has already
    // gone.
    if (Loop::Exists()) {
        Loop::Get().RemoveHook(m_AdvanceHook);
        Loop::Get().RemoveHook(m_FlushHook);
    }
    m_Voices.clear();
    m_Device.Close();
}

std::shared_ptr<AudioClip> AudioService::LoadClip(const std::string& path) {
    auto it = m_Clips.find(path);
    if (it != m_Clips.end()) return it->second;
    auto clip = AudioClip::Open(path);
    // Only successes are cached; a path that gave no clip is tried again on the next call.
    if (clip) m_Clips[path] = clip;
    return clip;
}

void AudioService::ReleaseClip(AudioClip& clip) {
    // Stop() takes voices out of the list, so the walk removes them itself.
    std::erase_if(m_Voices, [this, &clip](Voice& v) {
        if (v.Clip.get() != &clip) return false;
        StopOnDevice(v);
        return true;
    });
    // The voices are stopped first, while the chunks that StopOnDevice looks up still exist.
    m_Device.Release(clip.Id());
}

uint64_t AudioService::Start(AudioSource* source, std::shared_ptr<AudioClip> clip, float volume, float pitch, bool loop,
                             bool oneShot) {
    if (!clip) return 0;
    clip->LoadAudioData();
    Voice v;
    // Ids count up from 1, which leaves 0 free to mean that nothing was started.
    v.Info.Id = m_NextVoice++;
    v.Info.Clip = clip->Name();
    v.Info.Volume = volume;
    v.Info.Pitch = pitch;
    v.Info.Loop = loop && !oneShot;
    v.Info.OneShot = oneShot;
    v.Info.Source = Ref<AudioSource>(source);
    v.Clip = std::move(clip);
    m_Voices.push_back(std::move(v));
    return m_Voices.back().Info.Id;
}

// The pointer goes into m_Voices, so it holds only until a voice is added or removed.
AudioService::Voice* AudioService::Find(uint64_t id) {
    for (auto& v : m_Voices)
        if (v.Info.Id == id) return &v;
    return nullptr;
}

const AudioService::Voice* AudioService::Find(uint64_t id) const {
    for (auto& v : m_Voices)
        if (v.Info.Id == id) return &v;
    return nullptr;
}

// A pending voice has no channel yet. The lookup uses the pitch given to the device, because
// Info.Pitch may have changed since and would form another key.
void AudioService::StopOnDevice(Voice& v) {
    if (!v.Pending) m_Device.Stop(v.Channel, *v.Clip, v.DevicePitch);
}

void AudioService::Stop(uint64_t id) {
    auto it = std::find_if(m_Voices.begin(), m_Voices.end(), [id](const Voice& v) { return v.Info.Id == id; });
    if (it == m_Voices.end()) return;
    StopOnDevice(*it);
    m_Voices.erase(it);
}

void AudioService::SetVolume(uint64_t id, float volume) {
    if (Voice* v = Find(id)) {
        v->Info.Volume = volume;
        // A pending voice needs no device call: Flush reads Info.Volume when it starts the sound.
        if (!v->Pending) m_Device.SetVolume(v->Channel, volume);
    }
}

void AudioService::SetPitch(uint64_t id, float pitch) {
    if (Voice* v = Find(id)) v->Info.Pitch = pitch;
}

void AudioService::SetLoop(uint64_t id, bool loop) {
    if (Voice* v = Find(id); v && !v->Info.OneShot) v->Info.Loop = loop;
}

bool AudioService::IsPlaying(uint64_t id) const {
    return id != 0 && Find(id) != nullptr;
}

std::vector<AudioVoice> AudioService::Voices() const {
    std::vector<AudioVoice> out;
    for (const auto& v : m_Voices) out.push_back(v.Info);
    return out;
}

void AudioService::Advance(float dt) {
    for (auto& v : m_Voices) v.Info.Position += dt * v.Info.Pitch;
    std::erase_if(m_Voices, [this](Voice& v) {
        if (!v.Info.Source) {
            StopOnDevice(v); // its source was destroyed
            return true;
        }
        const float len = v.Clip->Length();
        if (v.Info.Loop) {
            // Wraps the position into the clip: 2.5 s in a 2 s loop becomes 0.5 s. A length of
            // zero is skipped because fmod by zero gives NaN.
            if (len > 0) v.Info.Position = std::fmod(v.Info.Position, len);
            return false;
        }
        return v.Info.Position >= len; // ended by itself on the device as well
    });
}

void AudioService::Flush() {
    if (!m_Device.IsOpen()) return;
    for (auto& v : m_Voices) {
        if (!v.Pending) continue;
        // Cleared before the result is known, so a sound the device refuses is not retried every
        // frame; its voice runs on silently with channel -1.
        v.Pending = false;
        v.DevicePitch = v.Info.Pitch;
        v.Channel = m_Device.Play(*v.Clip, v.Info.Volume, v.Info.Pitch, v.Info.Loop);
    }
}

} // namespace Engine
