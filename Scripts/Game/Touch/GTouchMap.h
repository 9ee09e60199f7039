#pragma once
#include "Scripts/Game/Touch/GTouchBase.h"

namespace Tidewold {

// The touch receiver of the map background: one finger pans the map, a click closes the open tips.
class GTouchMap : public GTouchBase {
public:
    static GTouchMap Ins;

    void OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapClick(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
};

} // namespace Tidewold
