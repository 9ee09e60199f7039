/*
 * Loads the game scene in the background and holds it until the progress bar has run its course.
 * Start clears the tweens and event hubs and schedules GoSceneMajor, which stores the operation.
 * From then on LateUpdate advances the timer, draws the bar and releases the scene. The bar shows
 * elapsed time, not the progress of the load itself.
 */
#include "Scripts/Scene/SceneLoad.h"

#include "Engine/Core/Application.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/Localize/UITextModify.h"
#include "Scripts/Events/EvActive.h"
#include "Scripts/Events/EvGuide.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvMoject.h"
#include "Scripts/Events/EvProfile.h"
#include "Scripts/Events/EvQuest.h"
#include "Scripts/Scene/SceneInit.h"

#include <filesystem>
#include <string>

namespace Tidewold {

void SceneLoad::Start() {
    Engine::Tweens::KillAll(false);
    // The delay puts the load after the resets below, so they cannot drop subscriptions the new
    // scene makes.
    Invoke("GoSceneMajor", 0.25f, [this] { GoSceneMajor(); });
    Kelvo::EvDate::Reset();
    // The game scene subscribes to these; a fresh hub drops whatever an earlier game scene left.
    EvProfile::Reset();
    EvMoject::Reset();
    EvGuide::Reset();
    EvIsland::Reset();
    EvQuest::Reset();
    EvActive::Reset();
    MigrateV1ToV2();
}

void SceneLoad::GoSceneMajor() {
    if (operation) return;
    operation = Engine::SceneManager::LoadSceneAsync(SceneInit::SceneIdMajor);
    if (operation) operation->AllowSceneActivation = false;
}

void SceneLoad::MigrateV1ToV2() {
    // With an error code, exists() answers false on a failed check instead of throwing, so the
    // start goes on.
    std::error_code ec;
    const std::filesystem::path dir = Engine::Application::PersistentDataPath();
    for (const char* name : {AccountFileV1, MajorFileV1, ProfileFileV1}) {
        if (std::filesystem::exists(dir / name, ec))
            Engine::Log::Info("SceneLoad.MigrateV1ToV2: old save \"{}\" found; kept as it is, not converted", name);
    }
}

void SceneLoad::LateUpdate() {
    if (!operation) return;
    loadTime += Engine::Time::DeltaTime();
    // The time is clamped to keep the fill at 1 or below. Later frames pass Total again, so a
    // migration flag raised late still releases the scene.
    if (loadTime > Total) {
        loadTime = Total;
        if (m_IsMigrateOk) operation->AllowSceneActivation = true;
    }
    // A Total of zero counts as full and avoids the division. At 1.5 of 3 seconds the fill is 0.5:
    // the text ends in 50% and the glow sits at 905.
    const float fill = Total > 0 ? loadTime / Total : 1.f;
    if (imgProgress) imgProgress->SetFillAmount(fill);
    if (tipProgress) {
        tipProgress->TermSuffix = "... " + std::to_string(static_cast<int>(fill * 100.f)) + "%";
        tipProgress->RefreshFix();
    }
    if (tipLight) tipLight->SetAnchoredPosition({fill * BarWidth, 0});
}

} // namespace Tidewold
