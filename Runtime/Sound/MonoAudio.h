#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <memory>

namespace Engine {
class AudioClip;
class AudioSource;
} // namespace Engine

namespace Kelvo {

// Plays a scene source (at the music volume) or a clip (as a sound effect) shortly after it wakes.
class MonoAudio : public Engine::Behaviour {
public:
    Engine::Ref<Engine::AudioSource> audioSrc;
    std::shared_ptr<Engine::AudioClip> audioClip;
    float delay = 0;
    bool isAwake = false;

    // After `after` seconds of game time (a timed invocation by name).
    void PlayAudio(float after);
    void PlayAudioNow();

protected:
    void Awake() override;
};

} // namespace Kelvo
