/*
 * Shows how much of a gnome's time budget is left, as a bar and an optional text. Show takes one
 * reading and does not follow the gnome afterwards, so it has to be called again to move the bar.
 * Hide destroys the object, so a hidden tip cannot be reopened.
 */
#include "Scripts/Game/Tooltip/GTipGnomeTime.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Runtime/Extend/ExtSysBaseType.h"
#include "Scripts/Game/GWoldGameSortOrder.h"
#include "Scripts/Moject/GsEPGnome.h"

#include <algorithm>

namespace Tidewold {

void GTipGnomeTime::Show(GsEPGnome* gnome) {
    if (!gnome) {
        Engine::Log::Error("GTipGnomeTime.Show: no gnome");
        return;
    }
    GetObject()->SetActive(true);
    if (auto* canvas = GetObject()->GetComponentInChildren<Engine::Canvas>(true))
        GWoldGameSortOrder::GsSortOrderTipIco(gnome, canvas);
    else
        Engine::Log::Error("GTipGnomeTime {}: the tip has no canvas to sort", GetObject()->Name());

    // A spent or overdrawn budget shows empty, never a bar running backwards.
    const int left = std::max(0, gnome->lastTimeSec);
    // 30 s left of 120 fills 0.25 of the bar. A total of 0 gives an empty bar instead of a
    // division by zero.
    const float share =
        gnome->timeTotalSec > 0 ? std::clamp(static_cast<float>(left) / gnome->timeTotalSec, 0.f, 1.f) : 0.f;
    if (Engine::Image* bar = progress.Get())
        bar->SetFillAmount(share);
    else
        Engine::Log::Error("GTipGnomeTime {}: the tip has no bar", GetObject()->Name());
    // The text is not capped by the total: 150 s left of 120 fills the bar but still reads as 150
    // s.
    if (Engine::Text* text = timer.Get()) text->SetText(Kelvo::ExtSysBaseType::TimerToMMSS(left));
}

void GTipGnomeTime::Hide() {
    GetObject()->SetActive(false);
    Engine::Destroy(GetObject());
}

} // namespace Tidewold
