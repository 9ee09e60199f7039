#pragma once
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Vector3.h"
#include "Engine/Render/Sprite.h"
#include "Scripts/Moject/Goods.h"

#include <vector>

namespace Tidewold {

// A product of the fields. One tap collects every product on the board into the product stock.
class GsCropCereal : public Goods {
public:
    // The products of the collection under way; empty outside it.
    static std::vector<Engine::Ref<GsCropCereal>> s_List;

    void OnTapClick() override;
    void OnTapMoveBegin() override;
    void OnMoveStart() override;
    void OnMoveEnd() override;
    void OnAnimGenOver() override;

    // Collects this product: its cell freed, counted as owned, gone from the board, its picture
    // flying to the HUD's order button.
    void Award();

    // The flight: 0.41 s and up to 0.25 s more, over a point `FlyRise` above its start (or `FlyHigh`
    // above the button for a start that low), landing within `FlySpread` of the button.
    static constexpr float FlyTime = 0.41f;
    static constexpr float FlyTimeSpread = 0.25f;
    static constexpr float FlyRise = 0.5f;
    static constexpr float FlyHigh = 1.f;
    static constexpr float FlySpread = 0.2f;

private:
    static void FlyToOrders(Engine::SpritePtr sprite, Engine::Vector3 from);
};

} // namespace Tidewold
