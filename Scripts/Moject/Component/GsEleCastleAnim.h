#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class SortingGroup;
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

class GsHomeCastle;

// The extra animation of a built castle (its flag and smoke): hidden until the castle is built, then
// shown for good and drawn with the castle's picture wherever that picture is sorted.
class GsEleCastleAnim : public Engine::Behaviour {
public:
    // The castle's picture and the animation's group, set in the template.
    Engine::Ref<Engine::SpriteRenderer> mCastle;
    Engine::Ref<Engine::SortingGroup> mEleAnim;

    bool IsCastleComplete() const { return isCastleComplete; }

protected:
    void Awake() override;
    void Start() override;
    // After the frame's updates, so a castle lifted or built this frame is drawn with its animation.
    void LateUpdate() override;

private:
    int mAnimSortLayerId = 0;
    int mAnimSortOrder = 0;
    Engine::Ref<GsHomeCastle> _castle;
    bool isCastleComplete = false;
};

} // namespace Tidewold
