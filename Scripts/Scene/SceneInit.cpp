/*
 * Passes one held-back load from the delayed GoSceneLoading to FixedUpdate through optAsync;
 * FixedUpdate then lets the scene activate.
 */
#include "Scripts/Scene/SceneInit.h"

#include "Runtime/Bridge/Analy.h"
#include "Runtime/EventSys/EventMgrBase.h"
#include "Runtime/Sound/SoundMgr.h"
#include "Scripts/Data/Model/Storage.h"

namespace Tidewold {

void SceneInit::Awake() {
    Kelvo::EventMgrBase::Clear();
}

void SceneInit::Start() {
    Kelvo::SoundMgr::SetSoundVol(Storage::GetSoundVol(1));
    Kelvo::SoundMgr::SetMusicVol(Storage::GetMusicVol(1));
    Invoke("GoSceneLoading", 0.5f, [this] { GoSceneLoading(); });
    Kelvo::Analy::AppAnaly("AppBegin");
}

void SceneInit::GoSceneLoading() {
    // An operation already stored means the load has begun; a second one would replace it.
    if (optAsync) return;
    optAsync = Engine::SceneManager::LoadSceneAsync(SceneIdLoad);
    if (optAsync) optAsync->AllowSceneActivation = false;
}

void SceneInit::FixedUpdate() {
    if (optAsync && !optAsync->AllowSceneActivation) optAsync->AllowSceneActivation = true;
}

} // namespace Tidewold
