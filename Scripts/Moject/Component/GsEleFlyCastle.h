#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"

namespace Tidewold {

class GsHomeCastle;
class GsHomeUnit;

// The flight of a built top unit into a slot of its castle. The unit has left its cell already; it
// shrinks on its way, the camera following, and at the end its picture stays in the slot and the unit
// is gone.
class GsEleFlyCastle : public Engine::Behaviour {
public:
    static constexpr float FlyTime = 0.5f;
    static constexpr Engine::Vector3 FlyScale{0.5f, 0.5f, 1};
    static constexpr Engine::Vector3 CameraLift{0, 1, 0};

    void OnBuild(GsHomeUnit* home, GsHomeCastle* castle);

protected:
    // After the frame's tweens, so the camera aims where the unit is drawn.
    void LateUpdate() override;

private:
    void OnFlyEnd();

    Engine::Ref<GsHomeUnit> m_Home;
    Engine::Ref<GsHomeCastle> m_Castle;
    int m_Index = 0;
    bool m_Flying = false;
};

} // namespace Tidewold
