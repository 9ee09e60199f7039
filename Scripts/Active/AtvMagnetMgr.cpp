/*
 * Spends the saved magnet stock while isFuncActive is set, and keeps the widget's visibility and
 * text in step with the save. The map load hides the object and OpenCheck shows it again if the
 * level allows; otherwise a later level-up does.
 */
#include "Scripts/Active/AtvMagnetMgr.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"
#include "Engine/UI/Text.h"
#include "Scripts/Data/Extend/ExtSystem.h"
#include "Scripts/Data/Model/OwnMapMajor.h"
#include "Scripts/Events/EvIsland.h"
#include "Scripts/Events/EvProfile.h"

namespace Tidewold {

void AtvMagnetMgr::Awake() {
    if (!ClaimInstance()) return;
    EvIsland::Ins().OnMapLoaded.Add(this, &AtvMagnetMgr::OnMapLoaded);
    EvProfile::Ins().OnLvlUpgrade.Add(this, &AtvMagnetMgr::OnLvlUpgrade);
    m_LvlListening = true;
}

void AtvMagnetMgr::OnDestroy() {
    EvIsland::Ins().OnMapLoaded.Remove(this, &AtvMagnetMgr::OnMapLoaded);
    if (m_LvlListening) EvProfile::Ins().OnLvlUpgrade.Remove(this, &AtvMagnetMgr::OnLvlUpgrade);
}

bool AtvMagnetMgr::IsEffective() const {
    return GetObject()->ActiveSelf() && OwnMapMajor::Ins().Active.Magnet > 0;
}

void AtvMagnetMgr::OpenCheck() {
    if (OwnMapMajor::Ins().Profile.Level < OpenLevel) return;
    GetObject()->SetActive(true);
    if (m_LvlListening) {
        EvProfile::Ins().OnLvlUpgrade.Remove(this, &AtvMagnetMgr::OnLvlUpgrade);
        m_LvlListening = false;
    }
}

void AtvMagnetMgr::OnLvlUpgrade(int) {
    OpenCheck();
}

void AtvMagnetMgr::OnMapLoaded() {
    // Hidden first because OpenCheck can only switch the object on.
    GetObject()->SetActive(false);
    OpenCheck();
    ShowStock();
}

void AtvMagnetMgr::Update() {
    if (!isFuncActive) return;
    deltaT += Engine::Time::DeltaTime();
    if (deltaT <= 1.f) return;
    // Keeps the fraction: 1.02 gathered leaves 0.02. One frame spends at most one second, so a
    // longer frame is caught up over the next ones.
    deltaT -= 1.f;
    int64_t& stock = OwnMapMajor::Ins().Active.Magnet;
    stock -= 1;
    // From 400 a block ends at 360, after 40 seconds; one started at 360 runs down to 180.
    if (stock < 0)
        stock = 0;
    else if (stock % BlockSeconds == 0)
        isFuncActive = false;
    ShowStock();
}

void AtvMagnetMgr::ShowStock() {
    if (Engine::Text* text = lblTimer.Get())
        text->SetText(ExtSystem::TimerToHHmmSS(OwnMapMajor::Ins().Active.Magnet));
}

} // namespace Tidewold
