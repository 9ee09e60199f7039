#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class TrailRenderer;
}

namespace Tidewold {

class Goods;

// A pooled trail that follows one thrown item, drawn just below it, and goes back to its pool a
// second after the throw (longer than any flight) whatever became of the item.
class MojTrail : public Engine::Behaviour {
public:
    static constexpr float Life = 1.f;

    // The item followed; kept after it is gone until the next SetTarget.
    Engine::Ref<Goods> goods;
    // Found on first use.
    Engine::Ref<Engine::TrailRenderer> mTrail;

    // Starts following the item from where it is now, and activates the trail's object.
    void SetTarget(Goods* follow);

protected:
    // After the tweens have moved the item this frame.
    void LateUpdate() override;

private:
    // Onto the item and just below its icon, while the item is on the board.
    void Follow();
};

} // namespace Tidewold
