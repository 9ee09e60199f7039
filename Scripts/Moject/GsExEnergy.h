#pragma once
#include "Engine/Core/Ref.h"
#include "Scripts/Moject/Goods.h"

namespace Engine {
class SpriteRenderer;
}

namespace Tidewold {

// The battery: a tap starts half an hour of infinite energy and the item leaves the board.
class GsExEnergy : public Goods {
public:
    static constexpr const char* GRADE = "A";
    // Seconds of infinite energy a tap sets; set, not added to what is left.
    static constexpr int InfiniteSeconds = 1800;
    // The battery's picture flies to the energy widget in this time, rising this high on its way.
    static constexpr float FlyTime = 0.6f;
    static constexpr float FlyRise = 0.5f;

    // The glow under the icon: the renderer of the template's first child; none without one.
    Engine::Ref<Engine::SpriteRenderer> m_Light;

    void OnBuild(const DGoodsItem& data, GenBy genBy) override;
    bool CanMerge() override { return false; }
    void OnTapMoveBegin() override;
    void OnTapClick() override;
    void OnMoveStart() override;
    void OnMoveEnd() override;
    bool GTipArrowVerify() override { return true; }
    void OnAnimGenOver() override;

protected:
    void LateUpdate() override;

private:
    static void FlyToEnergy(Engine::SpritePtr sprite, Engine::Vector3 from);
};

} // namespace Tidewold
