#pragma once
#include "Engine/Core/Ref.h"
#include "Runtime/Mono/MonoSingleton.h"

#include <cstdint>

namespace Engine {
class Text;
}

namespace Tidewold {

// The magnet activity. Its own object is the HUD magnet widget, shown from level 5 with the magnet
// time left; while the magnet is in use it spends that time, a second per second of game time, in
// blocks that end on a multiple of 180 s. Its information dialog comes with the activity's dialogs.
//
// The widget object must start active in its scene: the manager subscribes when it wakes, and the
// map load then hides or shows it by level.
class AtvMagnetMgr : public Kelvo::MonoSingleton<AtvMagnetMgr> {
public:
    static constexpr int32_t OpenLevel = 5;
    // Using the magnet spends time until the stock reaches the next multiple of this.
    static constexpr int64_t BlockSeconds = 180;

    // The remaining magnet time on the widget.
    Engine::Ref<Engine::Text> lblTimer;
    // Game seconds gathered toward the next whole second.
    float deltaT = 0;
    // Hold-to-magnet gestures made without magnet time (the board opens the shop on some of them).
    int tipTime = 0;
    // Set by the board at each hold-to-magnet gesture: the magnet is in use and spends time.
    bool isFuncActive = false;

    // The widget shows and magnet time is left.
    bool IsEffective() const;
    // The level gate: from level 5 the widget shows and the level subscription ends.
    void OpenCheck();

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnMapLoaded();
    void OnLvlUpgrade(int level);
    void ShowStock();

    bool m_LvlListening = false;
};

} // namespace Tidewold
