/*
 * Turns a source's clip, volume, pitch and loop settings into voices of the audio service. It
 * holds ids only: m_Voice for its own clip, 0 when there is none, and m_OneShots for the rest. The
 * service ends voices by itself, so these ids can be stale until Prune drops them.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioService.h"
#include "Engine/Core/Loop.h"
#include "Engine/Core/SceneObject.h"

#include <algorithm>

namespace Engine {

namespace {
AudioService& Mixer() {
    return Engine::Loop::Get().GetService<AudioService>();
}
} // namespace

bool AudioSource::CanPlay() const {
    return IsActiveAndEnabled();
}

void AudioSource::Prune() {
    if (m_Voice && !Mixer().IsPlaying(m_Voice)) m_Voice = 0;
    std::erase_if(m_OneShots, [](const OneShot& o) { return !Mixer().IsPlaying(o.Voice); });
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    // Setting the same clip again leaves its playback running.
    if (clip == m_Clip) return;
    if (m_Voice) Mixer().Stop(m_Voice);
    m_Voice = 0;
    m_Clip = std::move(clip);
}

void AudioSource::SetLoop(bool loop) {
    m_Loop = loop;
    if (m_Voice) Mixer().SetLoop(m_Voice, loop);
}

void AudioSource::SetVolume(float volume) {
    m_Volume = std::clamp(volume, 0.f, 1.f);
    Prune();
    if (m_Voice) Mixer().SetVolume(m_Voice, m_Volume);
    // The scale is kept beside each voice so that the product can be worked out afresh: volume 0.5
    // at scale 1.5 gives 0.75, and at scale 3 it is capped at 1.
    for (const auto& o : m_OneShots) Mixer().SetVolume(o.Voice, std::clamp(m_Volume * o.Scale, 0.f, 1.f));
}

void AudioSource::SetPitch(float pitch) {
    // The lower bound keeps positions moving forward; at pitch 0 a voice would never reach its
    // end.
    m_Pitch = std::clamp(pitch, 0.05f, 3.f);
    Prune();
    if (m_Voice) Mixer().SetPitch(m_Voice, m_Pitch);
    for (const auto& o : m_OneShots) Mixer().SetPitch(o.Voice, m_Pitch);
}

void AudioSource::Play() {
    if (!m_Clip || !CanPlay()) return;
    if (m_Voice) Mixer().Stop(m_Voice);
    m_Voice = Mixer().Start(this, m_Clip, m_Volume, m_Pitch, m_Loop, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !CanPlay()) return;
    // Finished one-shots are dropped here, so the list does not grow with every sound played.
    Prune();
    volumeScale = std::max(0.f, volumeScale);
    uint64_t v = Mixer().Start(this, std::move(clip), std::clamp(m_Volume * volumeScale, 0.f, 1.f), m_Pitch, false, true);
    if (v) m_OneShots.push_back({v, volumeScale});
}

void AudioSource::Stop() {
    // Mixer() goes through the loop, which may already be gone when the source is disabled.
    if (!Engine::Loop::Exists()) return;
    if (m_Voice) Mixer().Stop(m_Voice);
    m_Voice = 0;
    for (const auto& o : m_OneShots) Mixer().Stop(o.Voice);
    m_OneShots.clear();
}

bool AudioSource::IsPlaying() const {
    if (!Engine::Loop::Exists()) return false;
    if (m_Voice && Mixer().IsPlaying(m_Voice)) return true;
    return std::any_of(m_OneShots.begin(), m_OneShots.end(), [](const OneShot& o) { return Mixer().IsPlaying(o.Voice); });
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace Engine
