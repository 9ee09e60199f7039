#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

#include <vector>

namespace Engine {
class BoxCollider2D;
}

namespace Tidewold {

class GMapTile;

// Rides under the finger while the shovel is dragged and keeps the board tiles it overlaps.
class ShovelTrigger : public Engine::Behaviour {
public:
    // Tile colliders in contact, in the order the contacts began.
    std::vector<Engine::Ref<Engine::BoxCollider2D>> mInside;

    // Of the overlapped tiles, the one whose centre is nearest the trigger; none when it touches none.
    // On equal distances the earlier contact wins.
    GMapTile* m_Hover() const;
    // Deactivated, the trigger hears no contact end: what it touched is forgotten here.
    void RemoveAll();

protected:
    void OnTriggerEnter2D(Engine::BoxCollider2D* other) override;
    void OnTriggerExit2D(Engine::BoxCollider2D* other) override;
};

} // namespace Tidewold
