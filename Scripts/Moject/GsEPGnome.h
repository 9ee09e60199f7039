#pragma once
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"
#include "Scripts/Moject/Goods.h"

namespace Tidewold {

class GTipGnomeTime;

// The gnome: a budget of build time that home builds spend. Over it hangs either a bar of the budget
// left or, after a tap, the time left.
class GsEPGnome : public Goods {
public:
    static constexpr const char* GRADE = "E";
    static constexpr int TimeTotal = 3600;
    // The tips hang under the gnome at this scale, the bar just over the icon, the time above it.
    static constexpr float TipScale = 0.01f;
    static constexpr Engine::Vector3 TipProgressAt{0, 0.85f, 0};
    static constexpr Engine::Vector3 TipTimeAt{0, 1.25f, 0};

    // Seconds of build time left; may fall to 0 or below once a build took it.
    int lastTimeSec = TimeTotal;
    int timeTotalSec = TimeTotal;
    Engine::Ref<GTipGnomeTime> mTipProgress;
    Engine::Ref<GTipGnomeTime> mTipTime;

    // A build took delta seconds of the budget.
    void UseTime(int delta);
    // Each tip is spawned on first show and destroyed when hidden.
    void TipProgressShow();
    void TipProgressHide();
    void TipTimeShow();
    void TipTimeHide();

    void OnInit(const Json& json) override;
    void DeSpawn() override;
    void OnTapDown() override;
    void OnTapMoveBegin() override;
    void OnTapClick() override;
    void OnMoveStart() override;
    void OnMoveEnd() override;
    Json ToData() override;
    void OnAnimGenOver() override;

private:
    // The tip in `slot`, spawned and hung under the gnome at `at` when there is none; then shown.
    void TipShow(Engine::Ref<GTipGnomeTime>& slot, bool isTime);
    static void TipHide(Engine::Ref<GTipGnomeTime>& slot);
};

} // namespace Tidewold
