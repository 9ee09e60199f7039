/*
 * Plays one sound after a delay, by itself on waking if isAwake is set; a source takes precedence
 * over the clip and gets the music volume of the moment it starts.
 */
#include "Runtime/Sound/MonoAudio.h"

#include "Engine/Audio/AudioSource.h"
#include "Runtime/Sound/SoundMgr.h"

namespace Kelvo {

void MonoAudio::Awake() {
    if (isAwake) PlayAudio(delay);
}

void MonoAudio::PlayAudio(float after) {
    Invoke("PlayAudioNow", after, [this] { PlayAudioNow(); });
}

void MonoAudio::PlayAudioNow() {
    if (Engine::AudioSource* src = audioSrc.Get()) {
        src->SetVolume(SoundMgr::MusicVol());
        src->Play();
    } else if (audioClip) {
        SoundMgr::SoundPlay2D(audioClip, 1, 1);
    }
}

} // namespace Kelvo
