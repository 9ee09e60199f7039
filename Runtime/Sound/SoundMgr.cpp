/*
 * Plays sound effects on a pool of sources and music on a single one, all held in static state
 * shared by the whole game. The manager instance supplies the object that new sources are attached
 * to and runs delayed sounds. Playing a sound picks an idle source, records its volume factor and
 * starts it; a volume change then walks the playing sources and combines the new volume with those
 * factors. The global volume multiplies both the sound and the music volume.
 */
#include "Runtime/Sound/SoundMgr.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Guard.h"
#include "Engine/Core/Log.h"
#include "Runtime/Storage/Preference.h"

#include <algorithm>

namespace Kelvo {

namespace {
float Clamp01(float v) {
    return std::clamp(v, 0.f, 1.f);
}
} // namespace

void SoundMgr::Awake() {
    // A manager that fails to claim the instance must leave here, or it would empty the pool of
    // the one in use.
    if (!ClaimInstance()) return;
    // The pool and factors are static and outlast a manager, so entries of an earlier one are
    // dropped first.
    sPlayer2D.clear();
    s_VolMul.clear();
    for (int i = 0; i < count; ++i)
        sPlayer2D.emplace_back(GetObject()->AddComponent<Engine::AudioSource>());
    // The preferences are read first, so v already holds usable values should VolumeSource throw.
    // The setters then clamp both to 0..1.
    SoundVolumes v{Preference::GetSoundVol(1), Preference::GetMusicVol(1)};
    if (VolumeSource) Engine::Guard("SoundMgr.VolumeSource", [&] { v = VolumeSource(); });
    SetSoundVol(v.Sound);
    SetMusicVol(v.Music);
}

void SoundMgr::Raise(const AudioCallBack& cb, SoundType type, const char* origin) {
    if (cb) Engine::Guard(origin, [&] { cb(type); });
}

void SoundMgr::ApplySoundVol() {
    for (auto& ref : sPlayer2D) {
        Engine::AudioSource* s = ref.Get();
        if (!s || !s->IsPlaying()) continue;
        auto it = s_VolMul.find(s->GetInstanceID());
        s->SetVolume(SoundVol() * (it == s_VolMul.end() ? 1.f : it->second));
    }
    Raise(OnSoundVolChangeCB, SoundType::Sound, "OnSoundVolChangeCB");
}

void SoundMgr::ApplyMusicVol() {
    if (Engine::AudioSource* m = sMusic2D.Get()) m->SetVolume(MusicVol());
    Raise(OnMusicVolChangeCB, SoundType::Music, "OnMusicVolChangeCB");
}

void SoundMgr::SetSoundVol(float v) {
    _soundVol = Clamp01(v);
    ApplySoundVol();
}

void SoundMgr::SetMusicVol(float v) {
    _musicVol = Clamp01(v);
    ApplyMusicVol();
}

// The separate volumes are not changed, so restoring the global volume brings back the earlier
// levels.
void SoundMgr::SetGlobalVol(float v) {
    _globalVol = Clamp01(v);
    ApplyMusicVol();
    ApplySoundVol();
}

bool SoundMgr::isMusicPlaying() {
    Engine::AudioSource* m = sMusic2D.Get();
    return m && m->IsPlaying();
}

Engine::AudioSource* SoundMgr::GetAudioSource2D(SoundType type) {
    SoundMgr* mgr = Ins.Get();
    if (type == SoundType::Music) {
        // The music source is made on first use, and again if the earlier one is gone.
        if (!sMusic2D && mgr) sMusic2D = mgr->GetObject()->AddComponent<Engine::AudioSource>();
        if (!sMusic2D) Engine::Log::Error("SoundMgr: no sound manager in this scene for the music");
        return sMusic2D.Get();
    }
    // Sources of an earlier manager died with its object.
    std::erase_if(sPlayer2D, [](const Engine::Ref<Engine::AudioSource>& s) { return !s; });
    for (auto& s : sPlayer2D)
        if (!s->IsPlaying()) return s.Get();
    // A manager is needed only to grow the pool; an idle source is returned without one.
    if (!mgr) {
        Engine::Log::Error("SoundMgr: no sound manager in this scene for a sound");
        return nullptr;
    }
    sPlayer2D.emplace_back(mgr->GetObject()->AddComponent<Engine::AudioSource>());
    return sPlayer2D.back().Get();
}

void SoundMgr::PlayOn(Engine::AudioSource* source, const Clip& clip, float pitch, float volMul) {
    source->SetClip(clip);
    source->SetLoop(false);
    source->SetVolume(SoundVol() * volMul);
    source->SetPitch(pitch); // before playing, so the effect starts at its pitch
    source->PlayOneShot(clip);
}

void SoundMgr::SoundPlay2D(const Clip& clip, float pitch, float volMul) {
    if (!clip) return;
    Engine::AudioSource* source = GetAudioSource2D(SoundType::Sound);
    if (!source) return;
    // Recorded by source so that a volume change during playback keeps this sound's factor; the
    // next sound on the same source overwrites it.
    s_VolMul[source->GetInstanceID()] = volMul;
    PlayOn(source, clip, pitch, volMul);
}

// No factor is recorded, as the source is the caller's and later volume changes walk only the
// pool.
void SoundMgr::SoundPlay2D(Engine::AudioSource* source, const Clip& clip, float pitch, float volMul) {
    if (!clip || !source) return;
    PlayOn(source, clip, pitch, volMul);
}

void SoundMgr::SoundPlayDelay(const Clip& clip, float delay) {
    if (delay <= 0) {
        SoundPlay2D(clip, 1, 1);
        return;
    }
    if (SoundMgr* mgr = Ins.Get())
        mgr->StartRoutine(mgr->DelayedPlay(clip, delay));
    else
        Engine::Log::Error("SoundMgr: no sound manager in this scene for a delayed sound");
}

// The clip is taken by value: the coroutine keeps its own share across the wait, where a reference
// could outlive the caller's clip.
Engine::Routine SoundMgr::DelayedPlay(Clip clip, float delay) {
    co_await Engine::WaitSeconds(delay);
    SoundPlay2D(clip, 1, 1);
}

void SoundMgr::MusicPlay(bool isReset, const std::string& name) {
    MusicPlay(isReset, GetAudioClip(name));
}

void SoundMgr::MusicPlay(bool isReset, const Clip& clip) {
    // A failed load by name arrives here as null and leaves the current music as it is.
    if (!clip) return;
    Engine::AudioSource* m = sMusic2D.Get();
    if (!isReset && m && m->Clip() && m->Clip()->Name() == clip->Name()) {
        if (!m->IsPlaying()) m->Play();
        return;
    }
    MusicPlay2D(clip, true, 1);
}

void SoundMgr::MusicPlay2D(const Clip& clip, bool isLoop, float volMul) {
    Engine::AudioSource* m = GetAudioSource2D(SoundType::Music);
    if (!m) return;
    m->SetClip(clip);
    m->SetLoop(isLoop);
    m->SetVolume(MusicVol() * volMul);
    if (isLoop)
        m->Play();
    else
        m->PlayOneShot(clip);
}

// The clip stays assigned to the source, so a later MusicPlay of the same name without isReset
// goes through Play instead of setting the source up again.
void SoundMgr::MusicClear() {
    Engine::AudioSource* m = sMusic2D.Get();
    if (!m) return;
    m->Stop();
    if (m->Clip()) m->Clip()->UnloadAudioData();
}

SoundMgr::Clip SoundMgr::GetAudioClip(const std::string& name) {
    Clip clip = Engine::AudioClip::Load(name);
    if (!clip) Engine::Log::Error("AudioManager GetAudioClip error: {}is not AudioClip ! ", name);
    return clip;
}

} // namespace Kelvo
