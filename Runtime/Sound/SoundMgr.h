#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"
#include "Runtime/Sound/SoundType.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Kelvo {

// The player's volumes as the game stores them.
struct SoundVolumes {
    float Sound = 1;
    float Music = 1;
};

// Plays the game's sound effects on a pool of sources, owns the music source and holds the global,
// music and sound volumes that every source of the game follows.
class SoundMgr : public MonoSingleton<SoundMgr> {
public:
    using Clip = std::shared_ptr<Engine::AudioClip>;

    // Sound sources made when the manager wakes.
    int count = 5;

    inline static Engine::Ref<Engine::AudioSource> sMusic2D;
    inline static std::vector<Engine::Ref<Engine::AudioSource>> sPlayer2D;
    inline static float _globalVol = 1;
    inline static float _musicVol = 1;
    inline static float _soundVol = 1;
    inline static AudioCallBack OnMusicVolChangeCB;
    inline static AudioCallBack OnSoundVolChangeCB;
    // Where a waking manager takes the player's volumes from; the game sets it at start-up to its own
    // settings. Unset, the engine preference store ("SoundVol", "MusicVol") is read.
    inline static std::function<SoundVolumes()> VolumeSource;

    static float GlobalVol() { return _globalVol; }
    static void SetGlobalVol(float v);
    static float MusicVol() { return _musicVol * _globalVol; }
    static void SetMusicVol(float v);
    static float SoundVol() { return _soundVol * _globalVol; }
    // Re-applies the volume to the sources still playing, each with its own factor; idle sources stay
    // in the pool.
    static void SetSoundVol(float v);
    static bool MuteSound() { return SoundVol() < 0.01f; }
    static bool isMusicPlaying();

    static void SoundPlay(const Clip& clip, float pitch, float volMul) { SoundPlay2D(clip, pitch, volMul); }
    // One-shot on the first idle pooled source (the pool grows by one when all are busy).
    static void SoundPlay2D(const Clip& clip, float pitch, float volMul);
    static void SoundPlay2D(Engine::AudioSource* source, const Clip& clip, float pitch, float volMul);
    // At once for a delay of 0 or less, else after that many seconds of game time.
    static void SoundPlayDelay(const Clip& clip, float delay);

    static void MusicPlay(bool isReset, const std::string& name);
    // The same clip (by name) is not restarted unless isReset; it is only resumed when it stopped.
    static void MusicPlay(bool isReset, const Clip& clip);
    static void MusicPlay2D(const Clip& clip, bool isLoop, float volMul);
    static void MusicClear();

    static Clip GetAudioClip(const std::string& name);
    static Engine::AudioSource* GetAudioSource2D(SoundType type);

protected:
    void Awake() override;

private:
    static void ApplySoundVol();
    static void ApplyMusicVol();
    static void Raise(const AudioCallBack& cb, SoundType type, const char* origin);
    static void PlayOn(Engine::AudioSource* source, const Clip& clip, float pitch, float volMul);
    Engine::Routine DelayedPlay(Clip clip, float delay);

    // The volume factor each pooled source was last played with, by the source's instance id.
    inline static std::unordered_map<int, float> s_VolMul;
};

} // namespace Kelvo
