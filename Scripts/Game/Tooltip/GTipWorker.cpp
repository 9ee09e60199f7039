/*
 * Moves a worker avatar between the pool and the item of its job. Show binds it, hangs it on the
 * item, sorts it and switches it on; Hide brings it back and, when the job is complete, also
 * clears the binding that IsBusy reads. While it is on, Update releases it once the timer has gone
 * or run out, and the animation's cycle event asks for the work sound, limited by a count that
 * starts over at each enabling.
 */
#include "Scripts/Game/Tooltip/GTipWorker.h"

#include "Design/DataAsset/ResDesign.h"
#include "Engine/Anim/Animator.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/SortingGroup.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Runtime/Date/DateSys.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Game/GWoldCamera.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Moject/GWoldWorker.h"
#include "Scripts/Moject/Goods.h"
#include "Scripts/Moject/GsEleTimer.h"

#include <cmath>

namespace Tidewold {

namespace {

// Below this the work sound is not worth playing.
constexpr float MinVolume = 0.1f;

void RefreshCounter() {
    // Called after the avatar was seated or taken off; without a pool there is nothing to refresh.
    if (GWoldWorker* pool = GWoldWorker::Ins.Get()) pool->UIWorkerRefresh();
}

} // namespace

void GTipWorker::Bind(Goods* goods, GsEleTimer* timer) {
    // IsBusy is true from here on, although the avatar stays where it is until Show.
    mGoods = goods;
    mTimer = timer;
}

void GTipWorker::Show(Goods* goods, GsEleTimer* timer) {
    if (!goods || !timer) {
        Engine::Log::Error("GTipWorker.Show: an avatar needs an item and its timer");
        return;
    }
    Bind(goods, timer);
    Engine::SceneObject* o = GetObject();
    // Off first, so the enable steps (sound count, scale) run again.
    if (o->ActiveSelf()) o->SetActive(false);
    o->SetParent(goods->GetObject(), false);
    Engine::Vector3 at = goods->Position();
    // An item at height 2 gets its avatar at 2.6.
    if (goods->IsFour()) at.y += FourLift;
    GetTransform()->SetPosition(at);
    if (Engine::Animator* skeleton = mSkeleton.Get()) {
        if (auto* plain = o->GetComponent<Engine::SpriteRenderer>()) plain->SetEnabled(false);
        if (auto* group = skeleton->GetObject()->GetComponent<Engine::SortingGroup>())
            GWoldGameSortOrder::GsSortOrderWorker(goods, group);
    } else if (auto* sprite = o->GetComponentInChildren<Engine::SpriteRenderer>(true)) {
        GWoldGameSortOrder::GsSortOrderWorker(goods, sprite);
    }
    o->SetActive(true);
    RefreshCounter();
    if (Engine::AudioSource* audio = mAudio.Get()) {
        // Must come before the sound, because OnAnimBegin leaves at once when the source is
        // disabled.
        audio->SetEnabled(true);
        OnAnimBegin();
    }
}

void GTipWorker::Hide(bool isComplete) {
    // Without isComplete the binding stays, so the avatar is still busy and can be seated again.
    if (isComplete) {
        // The timer is taken out first and told last, so the avatar is already idle when
        // ForgetWorker runs.
        GsEleTimer* timer = mTimer.Get();
        mGoods = {};
        mTimer = {};
        if (timer) timer->ForgetWorker(this);
    }
    Engine::SceneObject* o = GetObject();
    GWoldWorker* pool = GWoldWorker::Ins.Get();
    if (pool) o->SetParent(pool->GetObject(), false);
    else Engine::Log::Error("GTipWorker.Hide: no worker pool to go back to");
    o->SetActive(false);
    RefreshCounter();
}

bool GTipWorker::IsBusy() const {
    return mGoods.Get() != nullptr;
}

void GTipWorker::OnAnimBegin() {
    GsEleTimer* timer = mTimer.Get();
    Engine::AudioSource* audio = mAudio.Get();
    if (!timer || timer->LastF() < QuietEnd || !audio || !audio->IsEnabled()) return;
    if (sfxPlayTime >= MaxSounds) return;
    // Counted before the distance is known, so a sound too far away to be heard also uses up one
    // of the three.
    ++sfxPlayTime;
    float distance = 0;
    // Without a camera the distance stays 0 and the sound plays at full strength.
    if (GWoldCamera* cam = GWoldCamera::Ins.Get(); cam && cam->Camera()) {
        const Engine::Vector3 a = GetTransform()->Position();
        const Engine::Vector3 c = cam->Camera()->GetTransform()->Position();
        distance = std::hypot(a.x - c.x, a.y - c.y);
    }
    // At a distance of 4 the factor is 0.5; from about 7.2 on it falls to MinVolume and nothing
    // plays.
    const float factor = 1.f - FadePerUnit * distance;
    if (factor <= MinVolume) return;
    Kelvo::SoundMgr::SoundPlay2D(audio, Kelvo::SoundMgr::GetAudioClip(ResDesign::Audio().auGADoing), 1, factor);
}

bool GTipWorker::OnMessage(std::string_view method, const Engine::MessageArg& arg) {
    (void)arg;
    if (method != "OnAnimBegin") return false;
    OnAnimBegin();
    return true;
}

void GTipWorker::OnEnable() {
    sfxPlayTime = 0;
    if (mSkeleton)
        if (Engine::AudioSource* audio = mAudio.Get()) audio->SetEnabled(true);
    // Clears any scale left over from the previous showing or from the change of parent.
    GetTransform()->SetLocalScale({1, 1, 1});
}

void GTipWorker::OnDisable() {
    if (!mSkeleton) return;
    if (Engine::AudioSource* audio = mAudio.Get()) {
        audio->SetEnabled(false);
        audio->SetVolume(0);
    }
}

void GTipWorker::Update() {
    if (!IsBusy()) return;
    GsEleTimer* timer = mTimer.Get();
    // One second after its job's end at the latest, an avatar lets go by itself.
    if (!timer || timer->EndTime() < Kelvo::DateSys::CurrentTimeSeconds()) Hide(true);
}

} // namespace Tidewold
