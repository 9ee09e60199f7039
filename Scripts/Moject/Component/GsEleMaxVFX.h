#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Vector3.h"

namespace Tidewold {

class Goods;

// The glow of a top-level item, a child of the item that keeps its layers around the item's icon:
// each frame (and at once after the item's move ends) it re-sorts when the icon has moved to another
// layer or order, for instance onto the drag layer.
class GsEleMaxVFX : public Engine::Behaviour {
public:
    static constexpr Engine::Vector3 LocalOffset{0.03f, -0.07f, 0};

    void SetTarget(Goods* target);
    Goods* Target() const { return _target.Get(); }
    // Re-sorts around the icon unless already there.
    void SortCheck();

protected:
    void LateUpdate() override;
    // Takes layer and the orders around order unless already sorted there.
    virtual void SortAround(int layer, int order) = 0;

    Engine::Ref<Goods> _target;
};

} // namespace Tidewold
