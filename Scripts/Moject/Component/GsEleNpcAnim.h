#pragma once
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Color.h"
#include "Engine/Core/Ref.h"

#include <string>
#include <vector>

namespace Engine {
class SortingGroup;
class SpriteRenderer;
} // namespace Engine

namespace Tidewold {

// Keeps an NPC's art, drawn under the item's sprite, in the item sprite's layer, order and colour.
// The art is a plain sprite here: there are no sprite skins, so mSkeleton stays empty.
class GsEleNpcAnim : public Engine::Behaviour {
public:
    static constexpr const char* IdleName = "daiji";

    // The art's animation states, set in the template.
    std::vector<std::string> animName;

    // Takes the parent's layer and order into the group at once.
    void SortOrder();

    Engine::SortingGroup* Group() const { return mSortGroup.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    // The engine has no sprite skins: it stays empty.
    Engine::Ref<Engine::Component> mSkeleton;
    Engine::Ref<Engine::SpriteRenderer> mParent;
    Engine::Ref<Engine::SpriteRenderer> mRender;
    Engine::Ref<Engine::SortingGroup> mSortGroup;
    int mSortLayerId = 0;
    int mSortOrder = 0;
    Engine::Color mColor;
};

} // namespace Tidewold
