#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <string_view>

namespace Engine {
class Animator;
class AudioSource;
} // namespace Engine

namespace Tidewold {

class Goods;
class GsEleTimer;

// One worker avatar: idle under the worker pool, or bound to a job and sitting on its item with a
// looping work animation and sound. Busy exactly while bound to an item.
class GTipWorker : public Engine::Behaviour {
public:
    // Sounds per showing, the quiet end of a job, and how fast the sound fades with distance.
    static constexpr int MaxSounds = 3;
    static constexpr float QuietEnd = 1.25f;
    static constexpr float FadePerUnit = 0.125f;
    // On a four-cell item the shoulder is higher: at the plain place the avatar would cover the price
    // on the timer tip under the item.
    static constexpr float FourLift = 0.6f;

    Engine::Ref<Goods> mGoods;
    Engine::Ref<GsEleTimer> mTimer;
    // A skeletal avatar, unused by this game's avatars.
    Engine::Ref<Engine::Animator> mSkeleton;
    Engine::Ref<Engine::AudioSource> mAudio;
    int sfxPlayTime = 0;

    // Binds the avatar to the job without seating it (a job starting).
    void Bind(Goods* goods, GsEleTimer* timer);
    // Binds and seats the avatar on the item.
    void Show(Goods* goods, GsEleTimer* timer);
    // Off the item, back under the pool; with isComplete it becomes idle.
    void Hide(bool isComplete);
    bool IsBusy() const;
    // The work sound, at each cycle start of the work animation and on Show.
    void OnAnimBegin();

    // The work animation's cycle event.
    bool OnMessage(std::string_view method, const Engine::MessageArg& arg) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
};

} // namespace Tidewold
