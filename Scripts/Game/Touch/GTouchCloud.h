#pragma once
#include "Scripts/Game/Touch/GTouchBase.h"

namespace Tidewold {

class GMapIsland;

// The touch receiver of the fog clouds: one finger pans the map; a click on the fog of a previewed
// island the player cannot afford yet points the camera at a source of magic.
class GTouchCloud : public GTouchBase {
public:
    static GTouchCloud Ins;

    void OnTapDown(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapMove(Engine::SceneObject* obj, Engine::PointerEventData& e) override;
    void OnTapClick(Engine::SceneObject* obj, Engine::PointerEventData& e) override;

private:
    // The island whose fog the cloud is (clouds are children of an object named after their
    // island); none for the islet's clouds.
    static GMapIsland* IslandOf(Engine::SceneObject* cloud);
};

} // namespace Tidewold
