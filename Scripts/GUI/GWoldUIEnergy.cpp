/*
 * Runs the infinite-energy countdown: each one-second tick while the widget is enabled shows the
 * remaining time, takes one second off the shared model and hides the display at zero.
 */
#include "Scripts/GUI/GWoldUIEnergy.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Image.h"
#include "Runtime/Date/EvDate.h"
#include "Runtime/UI/UIAtlas.h"
#include "Scripts/Data/Extend/ExtSystem.h"
#include "Scripts/Data/Model/OwnMapMajor.h"

namespace Tidewold {

void GWoldUIEnergy::OnEnable() {
    Kelvo::EvDate::Ins().On1SecondPassed.Add(this, &GWoldUIEnergy::OnTimerChange);
}

void GWoldUIEnergy::OnDisable() {
    Kelvo::EvDate::Ins().On1SecondPassed.Remove(this, &GWoldUIEnergy::OnTimerChange);
}

void GWoldUIEnergy::OnTimerChange() {
    // A reference, so the decrement below writes straight into OwnMapMajor.
    int64_t& left = OwnMapMajor::Ins().Active.Infinite;
    if (left <= 0) return;
    Kelvo::UIAtlas* timer = lblTimer.Get();
    Engine::Image* icon = m_IcoInfinite.Get();
    if (icon) icon->GetObject()->SetActive(true);
    if (timer) {
        timer->GetObject()->SetActive(true);
        // The label gets the value before the decrement: at 2 it reads two seconds and 1 is
        // stored. The next tick stores 0 and hides both parts.
        timer->SetText(ExtSystem::TimerToHHmmSS(left));
    }
    left -= 1;
    if (left > 0) return;
    if (icon) icon->GetObject()->SetActive(false);
    if (timer) timer->GetObject()->SetActive(false);
}

} // namespace Tidewold
